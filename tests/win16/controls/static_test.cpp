/*
 * Checks static controls by what reaches the screen: where text breaks, how it is aligned, its
 * colour when disabled, and the icon in place of text. Most tests create one control under the
 * fixture's parent, change it by a message or call, and read its client pixels back. Lines of text
 * are counted as bands of inked rows, so no test needs to know the font's height. The icon tests
 * also check what the icon messages return.
 */
#include "controls_fixture.h"

namespace controls_test {
namespace {

class Static : public ControlsTest {
protected:
    // The bands of rows that hold pixels of `colour`, top to bottom.
    int InkBands(HWND s, int colour) {
        RECT c;
        GetClientRect(s, &c);
        int bands = 0;
        bool inBand = false;
        for (int y = 0; y < c.bottom; ++y) {
            bool ink = false;
            // The scan of a row stops at its first pixel of the colour, since one is enough to
            // make the row inked.
            for (int x = 0; x < c.right && !ink; ++x) ink = ClientPixel(s, x, y) == Sys(colour);
            // A band is counted where ink follows a blank row, so two lines of text count as two
            // only if at least one row between them is empty.
            if (ink && !inBand) ++bands;
            inBand = ink;
        }
        return bands;
    }
};

TEST_F(Static, TextBreaksAtLineFeedsAndWrapsAtWords) {
    struct Case {
        const char* text;
        RECT rect;
        int fewest, most;   // lines of ink
    };
    // The blank line in the second case has no ink, which is why three lines of text give 2 bands.
    // The last case allows a range because where words wrap depends on their widths in the font.
    const Case cases[] = {
        {"One line", {10, 10, 210, 60}, 1, 1},
        {"Incorrect password;\n\nCheck it.", {10, 10, 210, 80}, 2, 2},
        {"first\nsecond\nthird", {10, 10, 210, 80}, 3, 3},
        // About two words a line in so narrow a box.
        {"You must type in the screen saver password", {10, 10, 90, 120}, 3, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HWND s = Control("STATIC", c.text, SS_LEFT, c.rect, 1);
        EXPECT_GE(InkBands(s, COLOR_WINDOWTEXT), c.fewest);
        EXPECT_LE(InkBands(s, COLOR_WINDOWTEXT), c.most);
        DestroyWindow(s);
    }
}

TEST_F(Static, TextIsPlacedLeftCentredOrRight) {
    struct Case {
        DWORD style;
        const char* name;
    };
    const Case cases[] = {{SS_LEFT, "left"}, {SS_CENTER, "centred"}, {SS_RIGHT, "right"}};
    constexpr int kWidth = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND s = Control("STATIC", "Korvane", c.style, {10, 10, 10 + kWidth, 30}, 1);
        // Both start beyond the opposite edge, so a control without any ink ends with last below
        // first and stops at the assertion.
        int first = kWidth, last = -1;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (ClientPixel(s, x, y) != Sys(COLOR_WINDOWTEXT)) continue;
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
        ASSERT_GE(last, first);
        // Blank columns on either side of the ink: ink from 80 to 119 in a width of 200 leaves 80
        // before and 200 - 1 - 119 = 80 after.
        int before = first, after = kWidth - 1 - last;
        if (c.style == SS_LEFT) {
            EXPECT_LE(before, 1);
        }
        if (c.style == SS_RIGHT) {
            EXPECT_LE(after, 2);
        }
        if (c.style == SS_CENTER) {
            EXPECT_NEAR(before, after, 3);
        }
        DestroyWindow(s);
    }
}

TEST_F(Static, DisabledTextIsGrey) {
    HWND s = Control("STATIC", "Korvane", SS_LEFT, {10, 10, 210, 40}, 1);
    // Shows first that enabled text has no grey, so the grey found later comes from disabling.
    EXPECT_EQ(InkBands(s, COLOR_GRAYTEXT), 0);
    EnableWindow(s, FALSE);
    EXPECT_EQ(InkBands(s, COLOR_WINDOWTEXT), 0);
    EXPECT_EQ(InkBands(s, COLOR_GRAYTEXT), 1);
}

TEST_F(Static, ThePointerPassesThroughToTheParent) {
    HWND s = Control("STATIC", "Label", SS_LEFT, {10, 10, 210, 40}, 1);
    driver.Click(OnScreenAt(s, 5, 5));
    Pump();
    auto downs = Messages({WM_LBUTTONDOWN});
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, parent);
    // The static stands at 10,10 in the parent and is clicked at 5,5, hence 15,15.
    EXPECT_EQ(downs[0].lParam, MAKELONG(15, 15)) << "in the parent's own coordinates";
}

TEST_F(Static, SetTextRepaints) {
    HWND s = Control("STATIC", "", SS_LEFT, {10, 10, 210, 40}, 1);
    EXPECT_EQ(InkBands(s, COLOR_WINDOWTEXT), 0);
    SetWindowText(s, "Now");
    EXPECT_EQ(InkBands(s, COLOR_WINDOWTEXT), 1);
    EXPECT_EQ(TextOf(s), "Now");
}

TEST_F(Static, AnIconStaticTakesTheIconsSizeAndDrawsIt) {
    HWND s = Control("STATIC", "", SS_ICON, {3, 3, 3, 3}, 108);
    HICON hand = LoadIcon(0, IDI_HAND);
    HICON exclamation = LoadIcon(0, IDI_EXCLAMATION);
    ASSERT_NE(hand, 0);
    // STM_SETICON returns the icon it replaces, and there was none yet.
    EXPECT_EQ(SendMessage(s, STM_SETICON, hand, 0), 0);
    RECT c;
    GetClientRect(s, &c);
    EXPECT_EQ(c.right, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(c.bottom, GetSystemMetrics(SM_CYICON));
    int drawn = 0;
    for (int y = 0; y < c.bottom; ++y) {
        // Counts whatever differs from the background, so the test needn't know the icon's
        // colours.
        for (int x = 0; x < c.right; ++x) drawn += ClientPixel(s, x, y) != Sys(COLOR_WINDOW);
    }
    EXPECT_GT(drawn, 100) << "the icon is on the screen";
    EXPECT_EQ(static_cast<HICON>(SendMessage(s, STM_SETICON, exclamation, 0)), hand);
    EXPECT_EQ(static_cast<HICON>(SendMessage(s, STM_GETICON, 0, 0)), exclamation);
}

TEST_F(Static, AnIconNamedByTheTextThatIsNotThereLeavesTheControlEmpty) {
    // For SS_ICON the window text is the name of an icon resource. A name that isn't found must
    // not make the creation fail.
    HWND s = CreateWindow("STATIC", "NoSuchIcon", WS_CHILD | WS_VISIBLE | SS_ICON, 3, 3, 20, 20, parent, 108,
                          user_test::kInstance, nullptr);
    ASSERT_NE(s, 0);
    EXPECT_EQ(SendMessage(s, STM_GETICON, 0, 0), 0);
    RECT c;
    GetClientRect(s, &c);
    // With no icon to take a size from, the control keeps the width it was created with.
    EXPECT_EQ(c.right, 20);
}

TEST_F(Static, TextStaticsIgnoreIcons) {
    HWND s = Control("STATIC", "Text", SS_LEFT, {10, 10, 210, 40}, 1);
    EXPECT_EQ(SendMessage(s, STM_SETICON, LoadIcon(0, IDI_HAND), 0), 0);
    // The 0 returned above could also mean that there was no earlier icon; asking for the icon
    // shows that none was stored.
    EXPECT_EQ(SendMessage(s, STM_GETICON, 0, 0), 0);
}

}  // namespace
}  // namespace controls_test
