// The F1 hook, called with message records built here, on the platform
// brought up headless without running the module.
#include <gtest/gtest.h>

#include <vector>

#include "test_support/module_support/saver_driver.h"
#include "shell/saver_shell.h"

namespace {

using win16::headless::Driver;

// The hook installed before ours: records what reaches it.
struct Passed {
    int code;
    WPARAM wParam;
    UINT message;
};
// A plain callback has no fixture to write to, so the records sit in a global that outlives each
// test; SetUp empties it.
std::vector<Passed> passedOn;
// Differs from the 0 and 1 that the hook under test returns by itself, so a result of 77 shows
// that the call went through the earlier hook.
constexpr LRESULT kEarlierHookResult = 77;

// The record arrives as a segmented pointer in lParam and has to be mapped before it can be read.
// If the mapping gives null, the call is still recorded, with message 0.
LRESULT CALLBACK EarlierHook(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = static_cast<const MSG*>(MapSL(static_cast<SEGPTR>(lParam)));
    passedOn.push_back({code, wParam, msg ? msg->message : UINT(0)});
    return kEarlierHookResult;
}

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

class HelpHook : public ::testing::Test {
protected:
    void SetUp() override {
        driver_ = korvane_test::StartDirect();

        WNDCLASS wc{};
        wc.lpfnWndProc = PlainWindowProc;
        wc.hInstance = win16::ModuleInstance();
        wc.lpszClassName = "HelpHookTestWindow";
        ASSERT_NE(RegisterClass(&wc), 0);
        // The windows nest three deep: inner_ lies in control_, and control_ in dialog_. Of the
        // three, dialog_ alone lacks WS_CHILD, which is where the search for a help target has to
        // stop.
        dialog_ = CreateWindow("HelpHookTestWindow", "dialog", WS_POPUP | WS_CAPTION, 10, 10, 200, 100, 0, 0,
                               win16::ModuleInstance(), nullptr);
        control_ = CreateWindow("HelpHookTestWindow", "control", WS_CHILD, 5, 5, 50, 20, dialog_, 0,
                                win16::ModuleInstance(), nullptr);
        inner_ = CreateWindow("HelpHookTestWindow", "inner", WS_CHILD, 1, 1, 10, 10, control_, 0,
                              win16::ModuleInstance(), nullptr);
        ASSERT_NE(dialog_, 0);
        ASSERT_NE(control_, 0);
        ASSERT_NE(inner_, 0);

        // As start-up would: a registered message, and our hook over an earlier one.
        helpMessage = RegisterWindowMessage("ScreenSaver.Zadivor");
        ASSERT_NE(helpMessage, 0u);
        // No hook is installed yet, so this call returns 0. The next one must return something
        // other than 0, which stands for EarlierHook; messages that our hook declines travel on
        // through it.
        ASSERT_EQ(SetWindowsHook(WH_MSGFILTER, EarlierHook), 0u);
        previousHook = SetWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
        ASSERT_NE(previousHook, 0u);
        passedOn.clear();
    }

    // Calls the hook directly, so a test can choose any code, negative ones included, and sees the
    // hook's own result. The mapping of msg lasts just for the call and is released while msg
    // still exists.
    LRESULT Filter(int code, HWND window, UINT message, WPARAM wParam) {
        MSG msg{};
        msg.hwnd = window;
        msg.message = message;
        msg.wParam = wParam;
        SEGPTR far = MapLS(&msg);
        LRESULT result = HELPMESSAGEFILTERHOOKFUNCTION(code, 0, static_cast<LPARAM>(far));
        UnMapLS(far);
        return result;
    }

    // The help requests posted so far, by target window.
    std::vector<HWND> PostedHelp() {
        // Empties the whole queue and drops unrelated messages undispatched, so a second call
        // reports only what was posted since the first. Targets keep the order of posting.
        std::vector<HWND> targets;
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message != helpMessage) continue;
            EXPECT_EQ(msg.wParam, 0u);
            EXPECT_EQ(msg.lParam, 0);
            targets.push_back(msg.hwnd);
        }
        return targets;
    }

    std::unique_ptr<Driver> driver_;
    HWND dialog_ = 0;
    HWND control_ = 0;
    HWND inner_ = 0;
};

TEST_F(HelpHook, F1OnAControlPostsToItsDialogAndIsHandled) {
    EXPECT_EQ(Filter(MSGF_DIALOGBOX, control_, WM_KEYDOWN, VK_F1), 1);
    EXPECT_EQ(PostedHelp(), std::vector<HWND>{dialog_});
    EXPECT_TRUE(passedOn.empty()) << "a handled key goes no further";
}

TEST_F(HelpHook, F1WalksUpThroughEveryChildWindow) {
    EXPECT_EQ(Filter(MSGF_DIALOGBOX, inner_, WM_KEYDOWN, VK_F1), 1);
    EXPECT_EQ(PostedHelp(), std::vector<HWND>{dialog_});
}

TEST_F(HelpHook, F1OnTheDialogItselfPostsToTheDialog) {
    EXPECT_EQ(Filter(MSGF_DIALOGBOX, dialog_, WM_KEYDOWN, VK_F1), 1);
    EXPECT_EQ(PostedHelp(), std::vector<HWND>{dialog_});
}

TEST_F(HelpHook, EveryKeyDownOfAHeldF1PostsOnce) {
    // All three requests are queued before the first is read, so a merged or lost one would
    // shorten the list.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Filter(MSGF_DIALOGBOX, control_, WM_KEYDOWN, VK_F1), 1);
    EXPECT_EQ(PostedHelp(), (std::vector<HWND>{dialog_, dialog_, dialog_}));
}

TEST_F(HelpHook, AChildWithoutAParentIsItsOwnTarget) {
    HWND orphan = CreateWindow("HelpHookTestWindow", "orphan", WS_POPUP, 0, 0, 10, 10, 0, 0,
                               win16::ModuleInstance(), nullptr);
    ASSERT_NE(orphan, 0);
    // Windows refuses to create a child without a parent, so the window starts as a popup and gets
    // WS_CHILD afterwards. The upward walk then meets a child whose parent is 0 and must stay on
    // that child.
    SetWindowLong(orphan, GWL_STYLE, GetWindowLong(orphan, GWL_STYLE) | WS_CHILD);
    ASSERT_EQ(GetWindowWord(orphan, GWW_HWNDPARENT), 0);
    EXPECT_EQ(Filter(MSGF_DIALOGBOX, orphan, WM_KEYDOWN, VK_F1), 1);
    EXPECT_EQ(PostedHelp(), std::vector<HWND>{orphan});
}

TEST_F(HelpHook, OtherDialogMessagesGoToTheEarlierHook) {
    struct Case {
        UINT message;
        WPARAM key;
    };
    // Alt+F1 arrives as a system key; F1's release, other keys and characters are not help.
    const Case cases[] = {{WM_SYSKEYDOWN, VK_F1}, {WM_KEYUP, VK_F1}, {WM_KEYDOWN, VK_F2}, {WM_CHAR, VK_F1}};
    for (const Case& c : cases) {
        // Each case starts from an empty record, so exactly one entry means this message was
        // passed on once.
        passedOn.clear();
        EXPECT_EQ(Filter(MSGF_DIALOGBOX, control_, c.message, c.key), kEarlierHookResult);
        ASSERT_EQ(passedOn.size(), 1u);
        EXPECT_EQ(passedOn[0].code, MSGF_DIALOGBOX);
        EXPECT_EQ(passedOn[0].message, c.message);
    }
    EXPECT_TRUE(PostedHelp().empty());
}

TEST_F(HelpHook, NegativeCodesAlwaysGoToTheEarlierHook) {
    // This same key press is handled under MSGF_DIALOGBOX, so the hook has to judge the code
    // before it looks at the key.
    EXPECT_EQ(Filter(-1, control_, WM_KEYDOWN, VK_F1), kEarlierHookResult);
    EXPECT_EQ(Filter(-5, control_, WM_KEYDOWN, VK_F2), kEarlierHookResult);
    ASSERT_EQ(passedOn.size(), 2u);
    EXPECT_EQ(passedOn[0].code, -1);
    EXPECT_EQ(passedOn[1].code, -5);
    EXPECT_TRUE(PostedHelp().empty());
}

TEST_F(HelpHook, MessageBoxAndMenuCodesReturnZeroWithoutTheEarlierHook) {
    EXPECT_EQ(Filter(MSGF_MESSAGEBOX, control_, WM_KEYDOWN, VK_F1), 0);
    EXPECT_EQ(Filter(MSGF_MENU, control_, WM_KEYDOWN, VK_F1), 0);
    EXPECT_TRUE(passedOn.empty());
    EXPECT_TRUE(PostedHelp().empty());
}

TEST_F(HelpHook, F1WithoutAWindowIsPassedOnAndPostsNothing) {
    // With no window there is no dialog to find, so even F1 in a dialog loop counts as not
    // handled.
    EXPECT_EQ(Filter(MSGF_DIALOGBOX, 0, WM_KEYDOWN, VK_F1), kEarlierHookResult);
    EXPECT_EQ(passedOn.size(), 1u);
    EXPECT_TRUE(PostedHelp().empty());
}

TEST_F(HelpHook, ADialogLoopsFilterReachesTheHookThroughThePlatform) {
    MSG msg{};
    msg.hwnd = control_;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F1;
    // Goes through the installed chain instead of Filter, so it also covers the installation and
    // the pointer the platform passes. A result other than 0 tells the dialog loop that the
    // message is used up.
    EXPECT_NE(CallMsgFilter(&msg, MSGF_DIALOGBOX), 0);
    EXPECT_EQ(PostedHelp(), std::vector<HWND>{dialog_});
}

}  // namespace
