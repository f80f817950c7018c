/*
 * Checks which window is active and which has the focus when the display's focus, the task's own
 * calls or a window's visibility change, and which messages the windows get meanwhile. Windows
 * come from the fixture, whose log records the messages they receive; a test that compares message
 * lists clears the log after its setup so that creation does not show up in them. Changes made
 * through the driver are followed by Pump before anything is checked, while SetActiveWindow,
 * ShowWindow and SetFocus are checked straight after the call.
 */
#include "user_fixture.h"

namespace user_test {
namespace {

// This list is a filter and its order carries no meaning: Messages returns what was logged in the
// order it arrived.
const std::vector<UINT> kActivationMessages = {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS, WM_SETFOCUS};

class Activation : public UserTest {
protected:
    // Keeps message and wParam, because for most of these messages wParam tells gaining from
    // losing. The lParam is left out and checked separately where it matters.
    std::vector<std::pair<UINT, WPARAM>> ActivationTo(HWND hwnd) {
        std::vector<std::pair<UINT, WPARAM>> out;
        for (const Seen& s : Messages(kActivationMessages)) {
            if (s.hwnd == hwnd) out.emplace_back(s.message, s.wParam);
        }
        return out;
    }
};

TEST_F(Activation, LosingTheDisplaysFocusDeactivatesAndRegainingItReactivates) {
    HWND hwnd = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    Log().clear();
    driver.Focus(false);
    Pump();
    // On the way out WM_ACTIVATEAPP follows the window's own two messages. On the way back, below,
    // it comes before them.
    EXPECT_EQ(ActivationTo(hwnd), (std::vector<std::pair<UINT, WPARAM>>{
                                      {WM_NCACTIVATE, FALSE}, {WM_ACTIVATE, WA_INACTIVE}, {WM_ACTIVATEAPP, FALSE},
                                      {WM_KILLFOCUS, 0}}));
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
    Log().clear();
    driver.Focus(true);
    Pump();
    EXPECT_EQ(ActivationTo(hwnd), (std::vector<std::pair<UINT, WPARAM>>{
                                      {WM_ACTIVATEAPP, TRUE}, {WM_NCACTIVATE, TRUE}, {WM_ACTIVATE, WA_ACTIVE},
                                      {WM_SETFOCUS, 0}}));
    EXPECT_EQ(GetActiveWindow(), hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
}

TEST_F(Activation, AWindowThatRefusesToLetGoKeepsTheActivation) {
    HWND hwnd = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND other = Make(WS_POPUP, {0, 0, 10, 10});
    // Answering 0 to WM_NCACTIVATE with a false wParam refuses the deactivation. Everything else
    // is passed on with std::nullopt.
    OnMessage() = [&](HWND h, UINT m, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (h == hwnd && m == WM_NCACTIVATE && !wParam) return 0;
        return std::nullopt;
    };
    Log().clear();
    driver.Focus(false);
    Pump();
    // The refusal stops the sequence at its first message: no WM_ACTIVATE, WM_ACTIVATEAPP or
    // WM_KILLFOCUS follows.
    EXPECT_EQ(ActivationTo(hwnd), (std::vector<std::pair<UINT, WPARAM>>{{WM_NCACTIVATE, FALSE}}));
    EXPECT_EQ(GetActiveWindow(), hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
    Log().clear();
    driver.Focus(true);
    Pump();
    EXPECT_TRUE(Log().empty()) << "it never lost the activation";

    // A refused SetActiveWindow answers 0, not the window that was active before.
    EXPECT_EQ(SetActiveWindow(other), 0) << "refused within the task too";
    EXPECT_EQ(GetActiveWindow(), hwnd);
}

TEST_F(Activation, SwitchingBetweenWindowsOfTheTaskSendsNoActivateApp) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND b = Make(WS_POPUP, {0, 0, 10, 10});
    // SW_SHOWNA makes b visible without activating it, so a is still active for the switch below.
    ShowWindow(b, SW_SHOWNA);
    ASSERT_EQ(GetActiveWindow(), a);
    Log().clear();
    EXPECT_EQ(SetActiveWindow(b), a);
    std::vector<std::pair<HWND, UINT>> order;
    for (const Seen& s : Messages(kActivationMessages)) order.emplace_back(s.hwnd, s.message);
    // Both windows finish their activation messages before the focus moves, and each losing window
    // is told before the gaining one.
    EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{
                         {a, WM_NCACTIVATE}, {a, WM_ACTIVATE}, {b, WM_NCACTIVATE}, {b, WM_ACTIVATE}, {a, WM_KILLFOCUS},
                         {b, WM_SETFOCUS}}));
    // WM_ACTIVATE carries the other window in the low word of lParam, the focus messages carry it
    // in wParam.
    EXPECT_EQ(LOWORD(Last(a, WM_ACTIVATE)->lParam), b) << "told which window takes over";
    EXPECT_EQ(LOWORD(Last(b, WM_ACTIVATE)->lParam), a);
    EXPECT_EQ(Last(a, WM_KILLFOCUS)->wParam, b);
    EXPECT_EQ(Last(b, WM_SETFOCUS)->wParam, a);
}

TEST_F(Activation, ShowingActivatesUnlessTheCommandSaysNot) {
    struct Case {
        int command;
        bool activates;
    };
    HWND first = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
    for (Case c : {Case{SW_SHOWNA, false}, Case{SW_SHOWNOACTIVATE, false}, Case{SW_SHOW, true},
                   Case{SW_SHOWNORMAL, true}}) {
        SCOPED_TRACE(c.command);
        // The activating cases leave their own window active, so the activation is put back before
        // the next command is tried.
        SetActiveWindow(first);
        HWND hwnd = Make(WS_POPUP, {20, 20, 30, 30});
        // ShowWindow answers with the visibility before the call, so showing a hidden window gives
        // FALSE.
        EXPECT_FALSE(ShowWindow(hwnd, c.command)) << "was hidden";
        EXPECT_TRUE(IsWindowVisible(hwnd));
        EXPECT_EQ(GetActiveWindow() == hwnd, c.activates);
    }
    HWND child = Make(WS_CHILD, {0, 0, 5, 5}, first);
    SetActiveWindow(first);
    ShowWindow(child, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), first) << "child windows are never active";
    // A disabled window does not become active even when it is created visible.
    HWND disabled = Make(WS_POPUP | WS_DISABLED | WS_VISIBLE, {0, 0, 5, 5});
    EXPECT_NE(GetActiveWindow(), disabled);
}

TEST_F(Activation, HidingTheActiveWindowActivatesTheNextOne) {
    HWND back = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
    HWND front = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
    ASSERT_EQ(GetActiveWindow(), front);
    EXPECT_TRUE(ShowWindow(front, SW_HIDE));
    EXPECT_EQ(GetActiveWindow(), back);
    EXPECT_EQ(GetFocus(), back);
    // The log is not cleared here, so the message from creating the window visible counts along
    // with the one from hiding it.
    EXPECT_EQ(MessagesTo(front, {WM_SHOWWINDOW}).size(), 2u) << "shown, then hidden";
    EXPECT_EQ(Last(front, WM_SHOWWINDOW)->wParam, FALSE);
}

TEST_F(Activation, FocusingAWindowOfAnInactiveWindowActivatesIt) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND child = Make(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, a);
    HWND b = Make(WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    ASSERT_EQ(GetActiveWindow(), b);
    // SetFocus answers the previous holder, which is b. The child cannot be active itself, so its
    // top-level window a is activated.
    EXPECT_EQ(SetFocus(child), b);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), child);
    EXPECT_EQ(SetFocus(child), child) << "already there";
    // A handle that is no window gives 0 and leaves the focus where it was.
    EXPECT_EQ(SetFocus(0x7777), 0);
    EXPECT_EQ(GetFocus(), child);
    EnableWindow(child, FALSE);
    EXPECT_EQ(GetFocus(), 0) << "a disabled window loses the focus";
    EXPECT_FALSE(IsWindowEnabled(child));
    // EnableWindow answers whether the window was disabled before the call. Enabling it does not
    // bring the focus back by itself.
    EXPECT_TRUE(EnableWindow(child, TRUE)) << "was disabled";
    EXPECT_EQ(Last(child, WM_ENABLE)->wParam, TRUE);
}

TEST_F(Activation, ActiveWindowsComeToTheFrontOfTheirBand) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
    HWND b = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
    // The desktop's first child is the frontmost top-level window, here the one created last.
    ASSERT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), b);
    SetActiveWindow(a);
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), a);
    Pump();
    ASSERT_FALSE(driver.Presents().empty());
    // The last picture handed to the driver lists the windows from front to back, so a comes first
    // and is the one marked active.
    const auto& windows = driver.Presents().back().windows;
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].hwnd, a);
    EXPECT_TRUE(windows[0].active);
    EXPECT_FALSE(windows[1].active);
}

}  // namespace
}  // namespace user_test
