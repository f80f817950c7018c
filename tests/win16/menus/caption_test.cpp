// Captions as they are drawn: the active and inactive colours, the title
// centred in the space right of the system-menu box, and the box itself.
#include <string>

#include "menu_task.h"

namespace menu_test {
namespace {

struct Ink {
    int count = 0;
    IRect bounds;
};

class Caption : public MenuTaskTest {
protected:
    // The caption bar of the window in screen coordinates, right of the box.
    // The bar ends one line above the client area, where the line below it is.
    IRect TextArea(HWND hwnd) const {
        IRect r = RectOf(hwnd);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        int frame = GetSystemMetrics(SM_CXDLGFRAME);
        int bottom = origin.y - GetSystemMetrics(SM_CYBORDER);
        return {r.left + frame + GetSystemMetrics(SM_CXSIZE), bottom - (GetSystemMetrics(SM_CYCAPTION) - 2), r.right - frame,
                bottom};
    }
    // The pixels of `colour` inside `area`.
    Ink InkOf(const IRect& area, uint32_t colour) const {
        Ink ink;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (driver.ScreenPixel(x, y) != colour) continue;
                ++ink.count;
                ink.bounds = ink.bounds.Union(IRect::FromSize(x, y, 1, 1));
            }
        }
        return ink;
    }
};

TEST_F(Caption, ActiveAndInactiveCaptionsInTheirColoursWithTheTitleCentred) {
    script = {};
    script.second = true;
    Start();
    ASSERT_EQ(GetActiveWindow(), window);
    struct Look {
        int bar;
        int text;
    };
    auto check = [&](HWND hwnd, Look look, const char* what) {
        IRect area = TextArea(hwnd);
        uint32_t bar = OnScreen(GetSysColor(look.bar));
        uint32_t text = OnScreen(GetSysColor(look.text));
        EXPECT_EQ(driver.ScreenPixel(area.left + 2, area.top + 2), bar) << what;
        EXPECT_EQ(driver.ScreenPixel(area.right - 2, area.bottom - 2), bar) << what;
        Ink ink = InkOf(area, text);
        EXPECT_GT(ink.count, 20) << what << ": the title is drawn";
        int inkCentre = (ink.bounds.left + ink.bounds.right) / 2;
        int areaCentre = (area.left + area.right) / 2;
        EXPECT_LE(std::abs(inkCentre - areaCentre), 2) << what << ": centred across the bar";
        int inkMiddle = (ink.bounds.top + ink.bounds.bottom) / 2;
        EXPECT_LE(std::abs(inkMiddle - (area.top + area.bottom) / 2), 3) << what << ": and from top to bottom";
    };
    check(window, {COLOR_ACTIVECAPTION, COLOR_CAPTIONTEXT}, "active");
    check(secondWindow, {COLOR_INACTIVECAPTION, COLOR_INACTIVECAPTIONTEXT}, "inactive");
    IRect second = TextArea(secondWindow);
    driver.Click({second.left + 10, second.top + 3});
    ASSERT_EQ(GetActiveWindow(), secondWindow);
    check(window, {COLOR_INACTIVECAPTION, COLOR_INACTIVECAPTIONTEXT}, "after losing the activation");
    check(secondWindow, {COLOR_ACTIVECAPTION, COLOR_CAPTIONTEXT}, "after taking it");
}

TEST_F(Caption, ANewTitleIsDrawnAtTheNextPaint) {
    script = {};
    script.title = "";
    Start();
    uint32_t text = OnScreen(GetSysColor(COLOR_CAPTIONTEXT));
    EXPECT_EQ(InkOf(TextArea(window), text).count, 0) << "no title, no ink";
    SetWindowText(window, "Renamed");
    driver.Idle();
    EXPECT_GT(InkOf(TextArea(window), text).count, 20);
}

TEST_F(Caption, TheSystemMenuBoxShowsItsBar) {
    script = {};
    Start();
    IPoint c = BoxCentre();
    IRect box = IRect::FromSize(c.x - 9, c.y - 9, 16, 18);   // short of the line on its right
    Ink dark = InkOf(box, OnScreen(GetSysColor(COLOR_BTNTEXT)));
    Ink face = InkOf(box, OnScreen(GetSysColor(COLOR_BTNFACE)));
    EXPECT_GT(face.count, 100) << "the box is button face";
    EXPECT_GT(dark.count, 10) << "with a dark bar";
    EXPECT_LE(dark.bounds.Height(), 6) << "a bar, not a block";
    EXPECT_GE(dark.bounds.Width(), 9);
}

}  // namespace
}  // namespace menu_test
