/*
 * Builds chains of WH_MSGFILTER hooks, runs messages through them with CallMsgFilter and checks
 * which hooks saw them. Both hook procedures append to the shared list of calls, then answer
 * themselves or go on through DefHookProc with the handle SetWindowsHook returned for them. That
 * handle must be stored before a message is filtered, and the hooks must be gone before the next
 * test.
 */
#include "user_fixture.h"

namespace user_test {
namespace {

// Two hooks that log what they see and pass on through the hook before them.
std::vector<std::string> calls;
// The handle of whatever was installed earlier, 0 for the first hook. DefHookProc takes its
// address, not its value.
HHOOK beforeFirst = 0;
HHOOK beforeSecond = 0;

LRESULT CALLBACK FirstHook(int code, WPARAM wParam, LPARAM lParam) {
    // lParam carries a segmented address, which MapSL turns into a usable pointer. A null result
    // is logged as message 0.
    auto msg = static_cast<const MSG*>(MapSL(static_cast<SEGPTR>(lParam)));
    calls.push_back("first " + std::to_string(code) + " " + std::to_string(msg ? msg->message : 0));
    return DefHookProc(code, wParam, lParam, &beforeFirst);
}

LRESULT CALLBACK SecondHook(int code, WPARAM wParam, LPARAM lParam) {
    auto msg = static_cast<const MSG*>(MapSL(static_cast<SEGPTR>(lParam)));
    calls.push_back("second " + std::to_string(code) + " " + std::to_string(msg ? msg->message : 0));
    // A nonzero answer means the message was handled. Returning here without DefHookProc is what
    // keeps FirstHook from seeing F1.
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_F1) return 1;
    return DefHookProc(code, wParam, lParam, &beforeSecond);
}

class Hooks : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        calls.clear();
    }
    void TearDown() override {
        // A test may have removed its hooks already; then these calls just answer FALSE.
        UnhookWindowsHook(WH_MSGFILTER, SecondHook);
        UnhookWindowsHook(WH_MSGFILTER, FirstHook);
        UserTest::TearDown();
    }
};

TEST_F(Hooks, TheNewestHookSeesTheMessageAndPassesItDownTheChain) {
    beforeFirst = SetWindowsHook(WH_MSGFILTER, FirstHook);
    EXPECT_EQ(beforeFirst, 0u) << "none before it";
    beforeSecond = SetWindowsHook(WH_MSGFILTER, SecondHook);
    EXPECT_NE(beforeSecond, 0u);
    EXPECT_EQ(driver.CurrentAccounting().hooks, 2);

    MSG key{0, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    EXPECT_FALSE(CallMsgFilter(&key, MSGF_DIALOGBOX));
    // 256 is WM_KEYDOWN and the 0 before it is MSGF_DIALOGBOX. The newest hook comes first.
    EXPECT_EQ(calls, (std::vector<std::string>{"second 0 256", "first 0 256"}));
    calls.clear();
    MSG help{0, WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
    EXPECT_TRUE(CallMsgFilter(&help, MSGF_MESSAGEBOX));
    EXPECT_EQ(calls, (std::vector<std::string>{"second 1 256"})) << "handled: the chain stops";
}

TEST_F(Hooks, RemovingAHookInTheMiddleKeepsTheChainWhole) {
    beforeFirst = SetWindowsHook(WH_MSGFILTER, FirstHook);
    beforeSecond = SetWindowsHook(WH_MSGFILTER, SecondHook);
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, FirstHook));
    EXPECT_FALSE(UnhookWindowsHook(WH_MSGFILTER, FirstHook));
    MSG key{0, WM_CHAR, 'a', 0, 0, {0, 0}};
    EXPECT_FALSE(CallMsgFilter(&key, MSGF_MENU));
    // SecondHook still passes the message on, but with FirstHook gone nothing stands behind it. 2
    // is MSGF_MENU and 258 is WM_CHAR.
    EXPECT_EQ(calls, (std::vector<std::string>{"second 2 258"}));
    EXPECT_EQ(driver.CurrentAccounting().hooks, 1);
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, SecondHook));
    calls.clear();
    EXPECT_FALSE(CallMsgFilter(&key, MSGF_DIALOGBOX));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(driver.CurrentAccounting().hooks, 0);
}

TEST_F(Hooks, DefHookProcWithNothingBeforeAnswersZeroAndOtherHookKindsAreRefused) {
    HHOOK none = 0;
    EXPECT_EQ(DefHookProc(0, 0, 0, &none), 0);
    // A null address is treated like a handle of 0: the end of the chain.
    EXPECT_EQ(DefHookProc(0, 0, 0, nullptr), 0);
    EXPECT_EQ(SetWindowsHook(WH_KEYBOARD, FirstHook), 0u);
    EXPECT_EQ(SetWindowsHook(WH_MSGFILTER, nullptr), 0u);
    // The refused installations must not leave a hook counted.
    EXPECT_EQ(driver.CurrentAccounting().hooks, 0);
    EXPECT_FALSE(UnhookWindowsHook(WH_KEYBOARD, FirstHook));
}

}  // namespace
}  // namespace user_test
