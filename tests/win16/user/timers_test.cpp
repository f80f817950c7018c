/*
 * Checks SetTimer and KillTimer in direct mode, where waiting for a message moves the clock, so
 * tick times can be compared to the millisecond. A test sets timers and calls NextTimer, which
 * hands back the WM_TIMER message undispatched; the callback tests then dispatch it themselves and
 * look in callbackTicks. The driver's accounting tells how many timers still exist. Absolute times
 * such as 1150 rely on the clock reading zero once SetUp is done.
 */
#include "user_fixture.h"

namespace user_test {
namespace {

class Timers : public UserTest {
protected:
    void SetUp() override {
        // The base call comes first because it starts the driver and registers the class that Make
        // uses. A failed ASSERT here keeps the test body from running.
        UserTest::SetUp();
        hwnd = Make(WS_POPUP, {0, 0, 100, 100});
        ASSERT_NE(hwnd, 0);
    }
    // Waits for the next WM_TIMER (direct mode moves the clock to it).
    MSG NextTimer() {
        MSG m{};
        // Other messages are dispatched and passed over. The bound turns an endless run of them
        // into a test failure instead of a hang.
        for (int guard = 0; guard < 100; ++guard) {
            GetMessage(&m, 0, 0, 0);
            if (m.message == WM_TIMER) return m;
            DispatchMessage(&m);
        }
        ADD_FAILURE() << "no timer message";
        return m;
    }
    HWND hwnd = 0;
};

TEST_F(Timers, ShortPeriodsAreRaisedTo55Milliseconds) {
    struct Case {
        UINT asked;
        uint32_t ticksAt;
    };
    for (Case c : {Case{0, 55}, Case{10, 55}, Case{55, 55}, Case{100, 100}}) {
        SCOPED_TRACE(c.asked);
        // The clock runs on between cases, so ticks are measured from here: the first case ticks
        // at 55 and 110, the second starts at 110 and ticks at 165 and 220.
        uint64_t start = driver.NowMs();
        ASSERT_EQ(SetTimer(hwnd, 1, c.asked, nullptr), 1u);
        MSG m = NextTimer();
        EXPECT_EQ(m.hwnd, hwnd);
        EXPECT_EQ(m.wParam, 1u);
        EXPECT_EQ(m.time - start, c.ticksAt);
        m = NextTimer();
        EXPECT_EQ(m.time - start, 2 * c.ticksAt);
        KillTimer(hwnd, 1);
    }
}

TEST_F(Timers, ALateTimerTicksOnceAndStartsAgainFromNow) {
    SetTimer(hwnd, 7, 100, nullptr);
    driver.Advance(1050);   // ten periods late
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE)) << "no backlog";
    // The new period counts from the late tick at 1050, giving 1150; the old rhythm would have
    // given 1100.
    m = NextTimer();
    EXPECT_EQ(m.time, 1150u);
}

TEST_F(Timers, SettingTheSameTimerAgainReplacesItsPeriodAndRestartsIt) {
    SetTimer(hwnd, 3, 1000, nullptr);
    driver.Advance(900);
    // 900 + 200 = 1100, and the tick first planned for 1000 does not come.
    EXPECT_EQ(SetTimer(hwnd, 3, 200, nullptr), 3u);
    MSG m = NextTimer();
    EXPECT_EQ(m.time, 1100u);
    m = NextTimer();
    EXPECT_EQ(m.time, 1300u);
    EXPECT_EQ(driver.CurrentAccounting().timers, 1);
}

TEST_F(Timers, TimersTickInTheOrderTheyFallDue) {
    SetTimer(hwnd, 1, 300, nullptr);
    SetTimer(hwnd, 2, 100, nullptr);
    SetTimer(hwnd, 3, 200, nullptr);
    std::vector<std::pair<WPARAM, DWORD>> ticks;
    for (int i = 0; i < 5; ++i) {
        MSG m = NextTimer();
        ticks.emplace_back(m.wParam, m.time);
    }
    // Timers due at the same moment tick in the order they were set.
    EXPECT_EQ(ticks, (std::vector<std::pair<WPARAM, DWORD>>{{2, 100}, {2, 200}, {3, 200}, {1, 300}, {2, 300}}));
}

// A timer procedure gets no pointer to the test, so its ticks are kept at namespace scope. They
// outlive a test, hence the clear() before each use.
std::vector<std::pair<HWND, UINT>> callbackTicks;
void CALLBACK RecordTick(HWND hwnd, UINT msg, UINT id, DWORD time) {
    EXPECT_EQ(msg, WM_TIMER);
    callbackTicks.emplace_back(hwnd, id);
    (void)time;
}

TEST_F(Timers, CallbackTimersAreDispatchedToTheirProcedure) {
    callbackTicks.clear();
    SetTimer(hwnd, 9, 55, RecordTick);
    MSG m = NextTimer();
    EXPECT_NE(m.lParam, 0);
    DispatchMessage(&m);
    EXPECT_EQ(callbackTicks, (std::vector<std::pair<HWND, UINT>>{{hwnd, 9}}));
    EXPECT_TRUE(MessagesTo(hwnd, {WM_TIMER}).empty()) << "the window procedure does not see it";
}

TEST_F(Timers, WindowlessTimersGetFreshIdentifiers) {
    callbackTicks.clear();
    UINT a = SetTimer(0, 0, 100, RecordTick);
    UINT b = SetTimer(0, 0, 150, RecordTick);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    MSG m = NextTimer();
    EXPECT_EQ(m.hwnd, 0);
    EXPECT_EQ(m.wParam, a);
    DispatchMessage(&m);
    EXPECT_EQ(callbackTicks, (std::vector<std::pair<HWND, UINT>>{{0, a}}));
    EXPECT_TRUE(KillTimer(0, a));
    EXPECT_TRUE(KillTimer(0, b));
}

TEST_F(Timers, KilledTimersAndTimersOfDestroyedWindowsTickNoMore) {
    SetTimer(hwnd, 1, 100, nullptr);
    EXPECT_TRUE(KillTimer(hwnd, 1));
    EXPECT_FALSE(KillTimer(hwnd, 1));
    SetTimer(hwnd, 2, 100, nullptr);
    HWND other = Make(WS_POPUP, {0, 0, 10, 10});
    SetTimer(other, 5, 500, nullptr);
    EXPECT_EQ(driver.CurrentAccounting().timers, 2);
    // Takes timer 2 along, so nothing ticks at 100 and the next tick is the other window's at 500.
    DestroyWindow(hwnd);
    EXPECT_EQ(driver.CurrentAccounting().timers, 1);
    MSG m = NextTimer();
    EXPECT_EQ(m.hwnd, other);
    EXPECT_EQ(m.time, 500u);
}

TEST_F(Timers, ATimerForNoSuchWindowOrUnderAFaultIsRefused) {
    EXPECT_EQ(SetTimer(0x7777, 1, 100, nullptr), 0u);
    // The fault lasts for one call: the next SetTimer fails and leaves no timer, and the one after
    // it succeeds.
    driver.InjectFault({"SetTimer", "", 1});
    EXPECT_EQ(SetTimer(hwnd, 1, 100, nullptr), 0u);
    EXPECT_EQ(driver.CurrentAccounting().timers, 0);
    EXPECT_EQ(SetTimer(hwnd, 1, 100, nullptr), 1u);
}

TEST_F(Timers, AForgedTimerCallbackIsNotCalled) {
    callbackTicks.clear();
    // The lParam is a value that no SetTimer call in this test produced.
    MSG forged{hwnd, WM_TIMER, 4, 0x12345, 0, {0, 0}};
    EXPECT_EQ(DispatchMessage(&forged), 0);
    EXPECT_TRUE(callbackTicks.empty());
}

}  // namespace
}  // namespace user_test
