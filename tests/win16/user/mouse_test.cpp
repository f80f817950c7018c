/*
 * Feeds pointer moves and button presses to the driver, pumps the queue and reads back from the
 * log which window got which messages. The order in a test matters: the log is cleared after the
 * set-up work and before the input, and Pump must run before the log is read. Driver positions are
 * screen coordinates, while client messages carry client coordinates, so many expected values
 * differ from the input by the window's corner. Double clicks depend on the driver's clock, which
 * the tests advance by hand.
 */
#include "user_fixture.h"

namespace user_test {
namespace {

using win16::IPoint;
using win16::MouseButton;

class Mouse : public UserTest {
protected:
    // The pointer is parked outside the window before the window exists, because a window
    // appearing under it would get a mouse move of its own. Pumping and then clearing the log
    // removes the messages of creation, so each test starts with an empty log. The window has no
    // frame, so client coordinates are screen coordinates less 10.
    void SetUp() override {
        UserTest::SetUp();
        driver.WarpCursor({600, 400});   // away from the windows
        hwnd = Make(WS_POPUP | WS_VISIBLE, {10, 10, 110, 110}, 0, 0, kClicks);
        Pump();
        Log().clear();
    }
    // Presses and releases at `p`, `ms` after the previous press.
    void ClickAfter(uint32_t ms, IPoint p) {
        // The clock moves before the press and not between press and release, so two calls in a
        // row put their presses exactly `ms` of the second call apart.
        driver.Advance(ms);
        driver.ButtonDown(p);
        driver.ButtonUp(p);
        Pump();
    }
    std::vector<UINT> Buttons() {
        std::vector<UINT> out;
        // Gathers presses for all windows and leaves the releases out, so one click gives one
        // entry.
        for (const Seen& s : Messages({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK})) out.push_back(s.message);
        return out;
    }
    HWND hwnd = 0;
};

TEST_F(Mouse, AMoveAsksForTheHitAndThePointerShapeThenReportsClientCoordinates) {
    driver.MoveCursor({50, 60});
    Pump();
    auto seen = Messages({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].message, WM_NCHITTEST);
    EXPECT_EQ(seen[0].lParam, MAKELONG(50, 60));
    EXPECT_EQ(seen[1].message, WM_SETCURSOR);
    EXPECT_EQ(seen[1].wParam, hwnd);
    EXPECT_EQ(seen[1].lParam, MAKELONG(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(seen[2].message, WM_MOUSEMOVE);
    // The hit test above carries the screen point (50, 60); the move carries it less the window's
    // corner (10, 10).
    EXPECT_EQ(seen[2].lParam, MAKELONG(40, 50));
    EXPECT_EQ(seen[2].wParam, 0);
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(50, 60)));
}

TEST_F(Mouse, MouseKeyFlagsTellWhichButtonsAndKeysAreDown) {
    driver.ButtonDown({20, 20}, MouseButton::Left, {.shift = true});
    driver.MoveCursor({25, 20});
    // The modifiers given here replace the earlier ones: Shift is not named, so it counts as
    // released and only Control shows in the third message. The release that follows names
    // neither, so both are up by then.
    driver.ButtonDown({25, 20}, MouseButton::Right, {.control = true});
    driver.ButtonUp({25, 20}, MouseButton::Left);
    // All four inputs are queued before the first is handled, so each message has to carry the
    // button and key state of its own moment rather than the state at the time of the pump.
    Pump();
    auto seen = Messages({WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_LBUTTONUP});
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].wParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(seen[1].wParam, MK_LBUTTON | MK_SHIFT) << "a move says nothing of the keys: Shift is still down";
    EXPECT_EQ(seen[2].wParam, MK_LBUTTON | MK_RBUTTON | MK_CONTROL);
    EXPECT_EQ(seen[3].message, WM_LBUTTONUP);
    // The button being released is already missing from the flags of its own message.
    EXPECT_EQ(seen[3].wParam, MK_RBUTTON);
    EXPECT_LT(GetKeyState(VK_RBUTTON), 0);
}

TEST_F(Mouse, TheNonClientAreaGetsNonClientMessagesWithItsHitCode) {
    HWND framed = Make(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, {200, 200, 400, 300});
    Pump();
    struct Case {
        IPoint at;
        int hit;
    };
    // The frame spans 200 to 400 across, with a border of 1 and a caption of 20. So y 210 falls in
    // the caption, x 205 in the system menu box at its left end, x 200 on the border itself, and
    // (300, 250) in the client area.
    for (Case c : {Case{{300, 210}, HTCAPTION}, Case{{205, 210}, HTSYSMENU}, Case{{200, 250}, HTBORDER},
                   Case{{300, 250}, HTCLIENT}}) {
        SCOPED_TRACE(c.hit);
        Log().clear();
        driver.MoveCursor(c.at);
        Pump();
        // The hit test and the cursor query come before the move, which makes the move the last
        // entry.
        auto last = Log().back();
        EXPECT_EQ(last.hwnd, framed);
        EXPECT_EQ(last.message, c.hit == HTCLIENT ? WM_MOUSEMOVE : WM_NCMOUSEMOVE);
        if (c.hit != HTCLIENT) {
            EXPECT_EQ(last.wParam, c.hit);
            EXPECT_EQ(last.lParam, MAKELONG(c.at.x, c.at.y)) << "screen coordinates";
        }
    }
}

TEST_F(Mouse, DoubleClicksNeedTheClassStyleAndAQuickCloseSecondPress) {
    struct Case {
        const char* what;
        const char* cls;
        uint32_t after;
        IPoint second;
        UINT expected;
    };
    // Both limits are inclusive: 500 ms and 4 pixels on each axis still pair, as (54, 46) is 4
    // away from (50, 50) both ways, while 501 ms or 5 pixels do not.
    for (Case c : {Case{"quick", kClicks, 300, {50, 50}, WM_LBUTTONDBLCLK},
                   Case{"at the limit", kClicks, 500, {54, 46}, WM_LBUTTONDBLCLK},
                   Case{"too slow", kClicks, 501, {50, 50}, WM_LBUTTONDOWN},
                   Case{"too far", kClicks, 100, {55, 50}, WM_LBUTTONDOWN},
                   Case{"no class style", kPlain, 100, {50, 50}, WM_LBUTTONDOWN}}) {
        SCOPED_TRACE(c.what);
        HWND w = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, 0, 0, c.cls);
        Pump();
        Log().clear();
        // A wait of 1000 ms is over the 500 ms limit, so this press cannot pair with the last one
        // of the previous row.
        ClickAfter(1000, {50, 50});
        ClickAfter(c.after, c.second);
        EXPECT_EQ(Buttons(), (std::vector<UINT>{WM_LBUTTONDOWN, c.expected}));
        DestroyWindow(w);
    }
}

TEST_F(Mouse, TheClickAfterADoubleClickStartsOver) {
    ClickAfter(1000, {50, 50});
    ClickAfter(100, {50, 50});
    // This press is well within the time limit of the one before, but that one was used up as the
    // second half of a double click.
    ClickAfter(100, {50, 50});
    EXPECT_EQ(Buttons(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(Mouse, TheCaptureWindowGetsEveryMouseMessage) {
    HWND other = Make(WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    Pump();
    SetCapture(hwnd);
    EXPECT_EQ(GetCapture(), hwnd);
    Log().clear();
    driver.MoveCursor({250, 50});
    driver.ButtonDown({250, 50});
    Pump();
    EXPECT_TRUE(MessagesTo(other).empty());
    // The list is exact: under capture the window gets neither a hit test nor a cursor query, and
    // the press asks for no activation.
    EXPECT_EQ(MessagesTo(hwnd), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN}));
    // The point lies outside the 100 pixel wide window, yet it is still given relative to its
    // client corner: 250 - 10 and 50 - 10.
    EXPECT_EQ(Messages({WM_MOUSEMOVE})[0].lParam, MAKELONG(240, 40));
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), 0);
    Log().clear();
    driver.MoveCursor({251, 50});
    Pump();
    EXPECT_EQ(MessagesTo(other, {WM_MOUSEMOVE}).size(), 1u);
}

TEST_F(Mouse, PressingOnAnInactiveWindowActivatesItUnlessItSaysOtherwise) {
    HWND front = Make(WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    Pump();
    // The window made last is the active one, which leaves hwnd inactive and makes the click below
    // a real change of activation.
    ASSERT_EQ(GetActiveWindow(), front);
    Log().clear();
    driver.Click({50, 50});
    Pump();
    EXPECT_EQ(GetActiveWindow(), hwnd);
    EXPECT_EQ(MessagesTo(hwnd, {WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN}),
              (std::vector<UINT>{WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN}));
    auto activate = Last(hwnd, WM_MOUSEACTIVATE);
    EXPECT_EQ(activate->wParam, hwnd);
    EXPECT_EQ(activate->lParam, MAKELONG(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(Last(hwnd, WM_ACTIVATE)->wParam, WA_CLICKACTIVE);

    struct Case {
        LRESULT answer;
        bool activates;
        bool pressArrives;
    };
    // The answer settles two separate things, whether the window is activated and whether the
    // press is delivered or eaten. The plain activating answer is covered by the click above.
    for (Case c : {Case{MA_NOACTIVATE, false, true}, Case{MA_NOACTIVATEANDEAT, false, false},
                   Case{MA_ACTIVATEANDEAT, true, false}}) {
        SCOPED_TRACE(c.answer);
        // The third row expects a change of activation and the first two expect none, so every row
        // has to begin with the other window active.
        SetActiveWindow(hwnd);
        OnMessage() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_MOUSEACTIVATE && h == front) return c.answer;
            return std::nullopt;
        };
        Log().clear();
        driver.Click({250, 50});
        Pump();
        EXPECT_EQ(GetActiveWindow() == front, c.activates);
        EXPECT_EQ(!MessagesTo(front, {WM_LBUTTONDOWN}).empty(), c.pressArrives);
    }
}

TEST_F(Mouse, ADisabledWindowOnlyShapesThePointer) {
    EnableWindow(hwnd, FALSE);
    Log().clear();
    driver.MoveCursor({50, 50});
    driver.Click({50, 50});
    Pump();
    // One query each for the move, the press and the release; no hit test and no button message
    // reaches the window.
    EXPECT_EQ(MessagesTo(hwnd), (std::vector<UINT>{WM_SETCURSOR, WM_SETCURSOR, WM_SETCURSOR}));
    // HTERROR is negative, so it must be cut to 16 bits before it can equal the low word.
    EXPECT_EQ(LOWORD(Log()[0].lParam), static_cast<WORD>(HTERROR));
}

TEST_F(Mouse, AWindowAppearingUnderThePointerGetsAMoveWithoutThePointerMoving) {
    driver.WarpCursor({250, 250});
    HWND appearing = Make(WS_POPUP | WS_VISIBLE, {200, 200, 300, 300});
    Pump();
    EXPECT_EQ(MessagesTo(appearing, {WM_SETCURSOR, WM_MOUSEMOVE}), (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE}));
    EXPECT_EQ(Last(appearing, WM_MOUSEMOVE)->lParam, MAKELONG(50, 50));
    Log().clear();
    Pump();
    EXPECT_TRUE(Log().empty()) << "once";

    HWND beneath = Make(WS_POPUP | WS_VISIBLE, {150, 150, 350, 350});
    // The new window was placed on top and covers the pointer too, so the first one is raised
    // again; hiding it then really uncovers something at (250, 250).
    SetWindowPos(appearing, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump();
    Log().clear();
    ShowWindow(appearing, SW_HIDE);
    Pump();
    EXPECT_EQ(MessagesTo(beneath, {WM_MOUSEMOVE}).size(), 1u) << "uncovered under the pointer";
    ShowWindow(appearing, SW_SHOWNA);
    // Showing without activation is followed by an explicit raise, so that the window is above the
    // other one again before it is destroyed.
    SetWindowPos(appearing, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump();
    Log().clear();
    DestroyWindow(appearing);
    Pump();
    EXPECT_EQ(MessagesTo(beneath, {WM_MOUSEMOVE}).size(), 1u);
    EXPECT_EQ(driver.CursorPos(), (IPoint{250, 250}));
}

TEST_F(Mouse, TheDefaultCursorAnswerSetsTheClassCursorInTheClientArea) {
    // SetCursor returns the shape it replaces. Starting from none, the later SetCursor(0) both
    // reads what the move has set and clears it for the next step.
    SetCursor(0);
    driver.MoveCursor({50, 50});
    Pump();
    EXPECT_EQ(SetCursor(0), LoadCursor(0, IDC_ARROW));

    // The zeroed structure leaves hCursor at 0, which is the point of this class.
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = kInstance;
    wc.lpszClassName = "NoCursor";
    RegisterClass(&wc);
    Make(WS_POPUP | WS_VISIBLE, {300, 0, 400, 100}, 0, 0, "NoCursor");
    Pump();
    driver.MoveCursor({350, 50});
    Pump();
    EXPECT_EQ(SetCursor(0), 0) << "a class without a cursor leaves the shape alone";
}

TEST_F(Mouse, SetCursorPosKeepsThePointerOnTheScreen) {
    struct Case {
        int x, y;
        IPoint expected;
    };
    // Each axis is held within 0 to 639 or 0 to 479 on its own: (640, -1) becomes (639, 0).
    for (Case c : {Case{10, 20, {10, 20}}, Case{-5, 10, {0, 10}}, Case{700, 500, {639, 479}},
                   Case{640, -1, {639, 0}}}) {
        SetCursorPos(c.x, c.y);
        POINT p;
        GetCursorPos(&p);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

TEST_F(Mouse, AHiddenPointerIsWhatTheBackendIsTold) {
    HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    EXPECT_EQ(LoadCursor(0, IDC_ARROW), arrow);
    EXPECT_NE(LoadCursor(0, IDC_WAIT), arrow);
    EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(1)), 0);
    EXPECT_EQ(LoadCursor(kInstance, "Mine"), 0);
    // The arrow is the shape in force before the test has set any.
    EXPECT_EQ(SetCursor(0), arrow);
    Pump();
    EXPECT_TRUE(driver.Presents().back().cursorHidden);
    SetCursor(arrow);
    Pump();
    EXPECT_FALSE(driver.Presents().back().cursorHidden);
    // ShowCursor returns a display count that starts at 0; below zero the pointer is hidden even
    // though a shape is set.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    Pump();
    EXPECT_TRUE(driver.Presents().back().cursorHidden);
    EXPECT_EQ(ShowCursor(TRUE), 0);
}

}  // namespace
}  // namespace user_test
