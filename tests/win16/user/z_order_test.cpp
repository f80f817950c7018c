/*
 * Checks the front-to-back order of windows and which window a screen point belongs to. Stack
 * reads the top-level order through GetWindow, and At asks WindowFromPoint, so the tests can
 * compare the stored order with what a click would meet. Most windows overlap on purpose, because
 * only then does the order decide the answer.
 */
#include "user_fixture.h"

namespace user_test {
namespace {

class ZOrder : public UserTest {
protected:
    // Top-level windows front to back.
    static std::vector<HWND> Stack() {
        std::vector<HWND> out;
        // The desktop's first child is the frontmost top-level window; each step goes one further
        // back until GetWindow returns zero.
        for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
        return out;
    }
    // POINT has 16-bit coordinates, and brace initialisation does not accept an int variable
    // without the casts.
    static HWND At(int x, int y) { return WindowFromPoint(POINT{static_cast<SHORT>(x), static_cast<SHORT>(y)}); }
};

TEST_F(ZOrder, TopMostWindowsStayInFrontOfTheOthers) {
    HWND first = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND topmost = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, 0, WS_EX_TOPMOST);
    HWND later = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    EXPECT_EQ(Stack(), (std::vector<HWND>{topmost, later, first}));
    EXPECT_EQ(GetActiveWindow(), later) << "active, yet behind the top-most window";
    // Raising moves a window to the front of its own band only, so the top-most one stays ahead.
    BringWindowToTop(first);
    EXPECT_EQ(Stack(), (std::vector<HWND>{topmost, first, later}));
    EXPECT_EQ(At(50, 50), topmost);

    // The zeros for place and size are ignored because of SWP_NOMOVE and SWP_NOSIZE; only the band
    // changes, and the extended style bit with it.
    SetWindowPos(topmost, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetWindowLong(topmost, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    SetWindowPos(later, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(Stack().front(), later);
    SetWindowPos(later, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(Stack().front(), later) << "the bottom of the top-most band is still above the rest";
}

TEST_F(ZOrder, OwnedWindowsStayInFrontOfTheirOwner) {
    HWND owner = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND owned = Make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, owner);
    HWND other = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    EXPECT_EQ(Stack(), (std::vector<HWND>{other, owned, owner}));
    // Raising the owner carries the owned window along and keeps it directly in front, so both
    // pass the unrelated window.
    BringWindowToTop(owner);
    EXPECT_EQ(Stack(), (std::vector<HWND>{owned, owner, other}));
}

TEST_F(ZOrder, WhatATopMostWindowOwnsIsTopMostToo) {
    HWND saver = Make(WS_POPUP | WS_VISIBLE, {0, 0, 640, 480}, 0, WS_EX_TOPMOST);
    // Made without WS_EX_TOPMOST; the bit checked below comes from its owner.
    HWND prompt = Make(WS_POPUP | WS_VISIBLE, {100, 100, 300, 200}, saver);
    EXPECT_NE(GetWindowLong(prompt, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(Stack(), (std::vector<HWND>{prompt, saver}));
    EXPECT_EQ(At(150, 150), prompt);
    EXPECT_EQ(At(10, 10), saver);
}

TEST_F(ZOrder, ChildrenKeepTheOrderTheyWereMadeIn) {
    HWND parent = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND a = Make(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, parent);
    HWND b = Make(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, parent);
    // Unlike top-level windows, a new child goes behind its siblings, so the first made is also
    // the first found.
    EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), 0);
    EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDLAST), b);
    EXPECT_EQ(At(10, 10), a) << "the first child is in front";
    // (70, 70) lies outside both 50 by 50 children.
    EXPECT_EQ(At(70, 70), parent);
}

TEST_F(ZOrder, WindowFromPointSkipsHiddenAndDisabledWindows) {
    HWND back = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND front = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND child = Make(WS_CHILD | WS_VISIBLE, {10, 10, 20, 20}, front);
    EXPECT_EQ(At(15, 15), child);
    // From here each step takes away the window that answered last, and the same point falls
    // through to the next one behind.
    EnableWindow(child, FALSE);
    EXPECT_EQ(At(15, 15), front) << "a disabled child passes the point to its parent";
    EnableWindow(front, FALSE);
    EXPECT_EQ(At(15, 15), back);
    ShowWindow(back, SW_HIDE);
    EXPECT_EQ(At(15, 15), GetDesktopWindow());
}

}  // namespace
}  // namespace user_test
