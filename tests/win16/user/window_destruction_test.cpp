/*
 * Checks what DestroyWindow does to a window, its children, the windows it owns, and the
 * activation, focus, capture and timers tied to it. Each test builds a small group of windows,
 * destroys one, and then compares the system's state and mostly also the message log with what is
 * expected. Where the log matters and creation or activation has already written to it, it is
 * cleared just before the destruction.
 */
#include "user_fixture.h"

namespace user_test {
namespace {

class Destruction : public UserTest {};

TEST_F(Destruction, TheWindowHearsOfItFirstAndItsChildrenLastGoFirst) {
    HWND parent = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND child = Make(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, parent);
    HWND grandchild = Make(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, child);
    HWND sibling = Make(WS_CHILD, {60, 0, 50, 50}, parent);
    // Set from inside the grandchild's WM_DESTROY, by which time the parent has had its own; both
    // handles must still be valid then.
    bool aliveInDestroy = false;
    OnMessage() = [&](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_DESTROY && hwnd == grandchild) aliveInDestroy = IsWindow(parent) && IsWindow(grandchild);
        return std::nullopt;
    };
    Log().clear();
    EXPECT_TRUE(DestroyWindow(parent));
    std::vector<std::pair<HWND, UINT>> order;
    for (const Seen& s : Messages({WM_DESTROY, WM_NCDESTROY})) order.emplace_back(s.hwnd, s.message);
    // WM_DESTROY goes down the tree, each window before its children and the first child's branch
    // before the sibling. WM_NCDESTROY follows in exactly the reverse order. The sibling takes
    // part although it is hidden.
    EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{parent, WM_DESTROY},
                                                          {child, WM_DESTROY},
                                                          {grandchild, WM_DESTROY},
                                                          {sibling, WM_DESTROY},
                                                          {sibling, WM_NCDESTROY},
                                                          {grandchild, WM_NCDESTROY},
                                                          {child, WM_NCDESTROY},
                                                          {parent, WM_NCDESTROY}}));
    EXPECT_TRUE(aliveInDestroy);
    for (HWND h : {parent, child, grandchild, sibling}) EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(driver.CurrentAccounting().windows, 0);
    // The handle is dead by now, so a second destruction is refused.
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(Destruction, OwnedWindowsGoBeforeTheirOwner) {
    HWND owner = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    // A popup made with a parent argument is owned by that window, not its child.
    HWND owned = Make(WS_POPUP | WS_VISIBLE, {10, 10, 50, 50}, owner);
    Log().clear();
    DestroyWindow(owner);
    auto destroys = Messages({WM_DESTROY});
    ASSERT_EQ(destroys.size(), 2u);
    EXPECT_EQ(destroys[0].hwnd, owned);
    EXPECT_EQ(destroys[1].hwnd, owner);
}

TEST_F(Destruction, DestroyingTheActiveWindowActivatesItsOwner) {
    HWND other = Make(WS_POPUP | WS_VISIBLE, {300, 0, 50, 50});
    HWND owner = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND owned = Make(WS_POPUP | WS_VISIBLE, {10, 10, 50, 50}, owner);
    // Gives activation another candidate, so that choosing the owner below is a real choice.
    BringWindowToTop(other);
    SetActiveWindow(owned);
    ASSERT_EQ(GetActiveWindow(), owned);
    Log().clear();
    DestroyWindow(owned);
    EXPECT_EQ(GetActiveWindow(), owner) << "the owner, though another window is in front";
    EXPECT_EQ(GetFocus(), owner);
    EXPECT_EQ(MessagesTo(owned, {WM_NCACTIVATE, WM_ACTIVATE, WM_DESTROY}),
              (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_DESTROY}))
        << "deactivated before it is destroyed";
    // This window has no owner to fall back on, so activation goes to the remaining window; when
    // that one goes too, both active window and focus become zero.
    DestroyWindow(owner);
    EXPECT_EQ(GetActiveWindow(), other);
    DestroyWindow(other);
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
}

TEST_F(Destruction, TheFocusOfADestroyedChildGoesToItsParent) {
    HWND parent = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND child = Make(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, parent);
    SetFocus(child);
    ASSERT_EQ(GetFocus(), child);
    Log().clear();
    DestroyWindow(child);
    EXPECT_EQ(GetFocus(), parent);
    // The child loses the focus while it still exists, so WM_KILLFOCUS precedes WM_DESTROY.
    EXPECT_EQ(MessagesTo(child, {WM_KILLFOCUS, WM_DESTROY}), (std::vector<UINT>{WM_KILLFOCUS, WM_DESTROY}));
    EXPECT_EQ(MessagesTo(parent, {WM_SETFOCUS}), (std::vector<UINT>{WM_SETFOCUS}));
}

TEST_F(Destruction, CloseDestroysByDefault) {
    HWND hwnd = Make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    // Posting only queues the message. Pump delivers it, RecordingProc leaves it to DefWindowProc,
    // and that destroys the window.
    PostMessage(hwnd, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(MessagesTo(hwnd, {WM_CLOSE, WM_DESTROY, WM_NCDESTROY}),
              (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(Destruction, ACaptureOrTimerOfTheWindowEndsWithIt) {
    HWND hwnd = Make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    SetCapture(hwnd);
    SetTimer(hwnd, 1, 100, nullptr);
    DestroyWindow(hwnd);
    EXPECT_EQ(GetCapture(), 0);
    // This was the one timer set, so zero means that it went with its window without a KillTimer
    // call.
    EXPECT_EQ(driver.CurrentAccounting().timers, 0);
}

}  // namespace
}  // namespace user_test
