/*
 * Follows the update region of a window from the change that makes it invalid to the pixels its
 * painting leaves on the screen. Creating, uncovering, raising or invalidating only marks an area;
 * the pixels change when Pump or UpdateWindow delivers WM_PAINT. Tests therefore look at
 * GetUpdateRect before pumping and at Pixel or the log afterwards. Update rectangles are in client
 * coordinates and pixels in screen coordinates. Windows of the kBare class have no background
 * brush, which leaves the screen to what the test itself draws.
 */
#include "user_fixture.h"

namespace user_test {
namespace {

using win16::IRect;

// All three bytes are equal, so the value can be compared with a pixel without the OnScreen
// conversion used for other colours.
constexpr uint32_t kFace = 0xC0C0C0;   // COLOR_BTNFACE, the Plain class's background

class Painting : public UserTest {
protected:
    // Hands out WM_PAINT messages (and what comes before them) until none is left.
    void PaintAll() { Pump(); }
    // Pumps once and returns the rectangle BeginPaint reported for this window, or nothing if it
    // got no WM_PAINT. It takes over the OnMessage hook while it runs, so a hook set earlier is
    // lost. Other windows' messages go their usual way, and the paint also uses up the update
    // region.
    std::optional<RECT> PaintRectOf(HWND hwnd) {
        RECT seen{};
        bool painted = false;
        OnMessage() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m != WM_PAINT || h != hwnd) return std::nullopt;
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            seen = ps.rcPaint;
            painted = true;
            EndPaint(h, &ps);
            return 0;
        };
        Pump();
        // The hook refers to locals of this function and must not outlive the call.
        OnMessage() = nullptr;
        if (!painted) return std::nullopt;
        return seen;
    }
    bool AreaIs(IRect r, uint32_t pixel) const {
        // Right and bottom are exclusive, as in the window rectangles, so a window's own numbers
        // can be passed unchanged.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (Pixel(x, y) != pixel) return false;
        return true;
    }
};

TEST_F(Painting, AShownWindowIsErasedWithItsClassBrushWhenItPaints) {
    HWND hwnd = Make(WS_POPUP | WS_VISIBLE, {10, 10, 60, 40});
    RECT r;
    EXPECT_TRUE(GetUpdateRect(hwnd, &r, FALSE));
    // Client coordinates: 60 - 10 across and 40 - 10 down.
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.bottom, 30);
    EXPECT_EQ(Pixel(20, 20), 0u) << "nothing is drawn before the paint";
    Pump();
    EXPECT_TRUE(AreaIs({10, 10, 60, 40}, kFace));
    // The first column past the right edge, and below it the pixel just outside the top left
    // corner, must stay untouched.
    EXPECT_EQ(Pixel(60, 20), 0u);
    EXPECT_EQ(Pixel(9, 9), 0u);
    EXPECT_FALSE(GetUpdateRect(hwnd, &r, FALSE));
    auto erase = Last(hwnd, WM_ERASEBKGND);
    ASSERT_TRUE(erase);
    EXPECT_NE(erase->wParam, 0) << "the paint device context";
}

TEST_F(Painting, ARealBrushErasesTooAndNoBrushLeavesTheScreen) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = kInstance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "White";
    RegisterClass(&wc);
    Make(WS_POPUP | WS_VISIBLE, {0, 0, 20, 20}, 0, 0, "White");
    HWND bare = Make(WS_POPUP | WS_VISIBLE, {30, 0, 50, 20}, 0, 0, kBare);
    // Starts at 1 so that the 0 expected later can only have come from DefWindowProc.
    LRESULT erased = 1;
    OnMessage() = [&](HWND h, UINT m, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (m == WM_ERASEBKGND && h == bare) erased = DefWindowProc(h, m, wParam, lParam);
        return std::nullopt;
    };
    Pump();
    EXPECT_TRUE(AreaIs({0, 0, 20, 20}, 0xFFFFFF));
    EXPECT_TRUE(AreaIs({30, 0, 50, 20}, 0));
    EXPECT_EQ(erased, 0) << "nothing erased";
    EXPECT_EQ(driver.CurrentAccounting().gdiObjects, 0) << "the system-colour brush was temporary";
}

TEST_F(Painting, BeginPaintTellsWhetherTheBackgroundStillNeedsErasing) {
    HWND hwnd = Make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, 0, 0, kBare);
    Pump();
    BOOL fErase = FALSE;
    OnMessage() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        // Copied out because the structure is gone once the hook returns. The flag stays set when
        // the erase message, sent during BeginPaint, has found nobody to erase.
        fErase = ps.fErase;
        EndPaint(h, &ps);
        return 0;
    };
    InvalidateRect(hwnd, nullptr, TRUE);
    Pump();
    EXPECT_TRUE(fErase) << "the class has no brush, so the window must erase";
    Log().clear();
    InvalidateRect(hwnd, nullptr, FALSE);
    Pump();
    EXPECT_FALSE(fErase);
    EXPECT_TRUE(MessagesTo(hwnd, {WM_ERASEBKGND}).empty());
}

TEST_F(Painting, InvalidAreasGatherAndValidationRemovesThem) {
    HWND hwnd = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    Pump();
    RECT a{10, 10, 20, 20};
    RECT b{50, 60, 70, 80};
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, FALSE);
    RECT r;
    ASSERT_TRUE(GetUpdateRect(hwnd, &r, FALSE));
    // The answer is the box around both areas: left and top from the first, right and bottom from
    // the second.
    EXPECT_TRUE(EqualRect(&r, std::data({RECT{10, 10, 70, 80}})));
    ValidateRect(hwnd, &b);
    ASSERT_TRUE(GetUpdateRect(hwnd, &r, FALSE));
    // Shows that the areas are kept apart and not merged into their box: taking the second out of
    // the box 10, 10 to 70, 80 would leave a remainder with the same bounds.
    EXPECT_TRUE(EqualRect(&r, &a));
    RECT outside{200, 200, 300, 300};
    // Clears the remaining area first, so that whatever is reported next must come from the
    // rectangle outside.
    ValidateRect(hwnd, nullptr);
    InvalidateRect(hwnd, &outside, TRUE);
    EXPECT_FALSE(GetUpdateRect(hwnd, &r, FALSE)) << "outside the client area";
    ShowWindow(hwnd, SW_HIDE);
    InvalidateRect(hwnd, nullptr, TRUE);
    EXPECT_FALSE(GetUpdateRect(hwnd, &r, FALSE)) << "a hidden window has nothing to paint";
}

TEST_F(Painting, UncoveringRepaintsJustWhatWasUnderneath) {
    HWND back = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND front = Make(WS_POPUP | WS_VISIBLE, {50, 50, 100, 100});
    Pump();
    auto keepInFront = [&] { SetWindowPos(front, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); };
    struct Step {
        const char* what;
        std::function<void()> change;
        RECT uncovered;
    };
    // The steps build on each other and cannot be reordered. The move uncovers the old place at 50
    // to 100, and the destruction then uncovers the new one at 120 to 170. Showing the window
    // again covers the back window and uncovers nothing, so no paint is expected there.
    std::vector<Step> steps = {
        {"hidden", [&] { ShowWindow(front, SW_HIDE); }, {50, 50, 100, 100}},
        {"shown again", [&] { ShowWindow(front, SW_SHOWNA), keepInFront(); }, {0, 0, 0, 0}},
        {"moved", [&] { MoveWindow(front, 120, 120, 50, 50, TRUE); }, {50, 50, 100, 100}},
        {"destroyed", [&] { DestroyWindow(front); }, {120, 120, 170, 170}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        RECT r;
        GetUpdateRect(back, &r, FALSE);
        EXPECT_TRUE(EqualRect(&r, &step.uncovered)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        // Painting here also empties the update region, so the next step is measured from nothing.
        auto painted = PaintRectOf(back);
        EXPECT_EQ(painted.has_value(), !IsRectEmpty(&step.uncovered));
    }
}

TEST_F(Painting, RaisingAWindowRepaintsWhatWasHiddenOfIt) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    Make(WS_POPUP | WS_VISIBLE, {50, 50, 150, 150});
    Pump();
    BringWindowToTop(a);
    RECT r;
    ASSERT_TRUE(GetUpdateRect(a, &r, FALSE));
    // Only the overlap was hidden: 50 to 100 on both axes. The rest of the window keeps its
    // pixels.
    EXPECT_TRUE(EqualRect(&r, std::data({RECT{50, 50, 100, 100}})));
}

TEST_F(Painting, DrawingIsClippedByWindowsInFront) {
    HWND back = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, 0, 0, kBare);
    Make(WS_POPUP | WS_VISIBLE, {40, 40, 60, 60}, 0, 0, kBare);
    Pump();
    HDC hdc = GetDC(back);
    ASSERT_NE(hdc, 0);
    RECT all{0, 0, 100, 100};
    // The fill asks for the whole client area; the hole at 40 to 60 comes from the clipping alone.
    // Pixel (60, 60) is the first one past the front window's corner and is white again.
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(ReleaseDC(back, hdc), 1);
    EXPECT_EQ(ReleaseDC(back, hdc), 0) << "released once";
    EXPECT_EQ(Pixel(10, 10), 0xFFFFFFu);
    EXPECT_EQ(Pixel(45, 45), 0u) << "the window in front keeps its pixels";
    EXPECT_EQ(Pixel(60, 60), 0xFFFFFFu);
    EXPECT_EQ(driver.CurrentAccounting().deviceContexts, 0);
}

TEST_F(Painting, ChildrenAreClippedByTheirParentAndClipItWhenAsked) {
    HWND parent = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, 0, 0, kBare);
    // Reaches from 80 to 140 in a parent that ends at 100, so only its first 20 pixels each way
    // can show.
    HWND child = Make(WS_CHILD | WS_VISIBLE, {80, 80, 140, 140}, parent, 0, kBare);
    Pump();
    HDC hdc = GetDC(child);
    RECT all{0, 0, 60, 60};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(child, hdc);
    EXPECT_EQ(Pixel(90, 90), 0xFFFFFFu);
    EXPECT_EQ(Pixel(110, 90), 0u) << "outside the parent's client area";

    // The style is set before the parent's device context is fetched, so the clipping of that
    // context takes it into account.
    SetWindowLong(parent, GWL_STYLE, GetWindowLong(parent, GWL_STYLE) | WS_CLIPCHILDREN);
    hdc = GetDC(parent);
    RECT dark{0, 0, 100, 100};
    FillRect(hdc, &dark, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    ReleaseDC(parent, hdc);
    EXPECT_EQ(Pixel(90, 90), 0xFFFFFFu) << "the child is cut out";
    EXPECT_EQ(Pixel(50, 50), 0x808080u);
}

TEST_F(Painting, InvalidatingAParentInvalidatesTheChildrenUnderIt) {
    HWND parent = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND child = Make(WS_CHILD | WS_VISIBLE, {10, 10, 30, 30}, parent);
    Pump();
    RECT r{0, 0, 15, 15};
    InvalidateRect(parent, &r, TRUE);
    RECT u;
    ASSERT_TRUE(GetUpdateRect(child, &u, FALSE));
    // The area ends at 15 in the parent and the child begins at 10, which leaves 5 pixels in the
    // child's own coordinates.
    EXPECT_TRUE(EqualRect(&u, std::data({RECT{0, 0, 5, 5}})));
    Log().clear();
    Pump();
    auto paints = Messages({WM_PAINT});
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].hwnd, parent) << "parents paint before their children";
    EXPECT_EQ(paints[1].hwnd, child);
}

TEST_F(Painting, UncoveredDesktopTakesTheDesktopColour) {
    HWND hwnd = Make(WS_POPUP | WS_VISIBLE, {0, 0, 30, 30});
    Pump();
    DestroyWindow(hwnd);
    // Nothing is pumped in between: the desktop has no window procedure of the test's to wait for,
    // and its colour is expected as soon as DestroyWindow returns.
    EXPECT_TRUE(AreaIs({0, 0, 30, 30}, OnScreen(GetSysColor(COLOR_BACKGROUND))));
    EXPECT_EQ(Pixel(30, 30), 0u) << "what was never covered is left alone";
}

TEST_F(Painting, FramesArePaintedAroundTheClientArea) {
    HWND hwnd = Make(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, {10, 10, 110, 80}, 0, 0, kPlain);
    Pump();
    EXPECT_EQ(Pixel(10, 10), OnScreen(GetSysColor(COLOR_WINDOWFRAME)));
    EXPECT_EQ(Pixel(60, 15), OnScreen(GetSysColor(COLOR_ACTIVECAPTION))) << "the caption of the active window";
    EXPECT_EQ(Pixel(60, 50), kFace);
    // Making another window takes the activation away, and the pump lets the first window's
    // caption be drawn again in its inactive colour.
    HWND other = Make(WS_POPUP | WS_VISIBLE, {200, 200, 210, 210});
    Pump();
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(Pixel(60, 15), OnScreen(GetSysColor(COLOR_INACTIVECAPTION)));
    (void)hwnd;
}

TEST_F(Painting, UpdateWindowPaintsAtOnce) {
    HWND hwnd = Make(WS_POPUP | WS_VISIBLE, {0, 0, 20, 20});
    UpdateWindow(hwnd);
    // The message arrives without a pump, and the second call below adds none because the first
    // has emptied the update region.
    EXPECT_EQ(MessagesTo(hwnd, {WM_PAINT}).size(), 1u);
    EXPECT_EQ(Pixel(5, 5), kFace);
    UpdateWindow(hwnd);
    EXPECT_EQ(MessagesTo(hwnd, {WM_PAINT}).size(), 1u) << "nothing left to paint";
}

}  // namespace
}  // namespace user_test
