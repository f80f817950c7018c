/*
 * Checks what comes out of the task's message queue, in which order and with which data, and what
 * ends or blocks the waiting for it. Messages are posted, or made through the driver as keys,
 * timers and end requests, and then taken out with PeekMessage, GetMessage or Pump. The driver's
 * clock moves only by Advance or by a wait, so times can be compared exactly. Window messages and
 * quit requests belong to one task, so the order of the calls in a test is part of what it checks.
 */
#include "user_fixture.h"

namespace user_test {
namespace {

class Queue : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // The window is created hidden, so it owes no paint and the queue starts out empty.
        hwnd = Make(WS_POPUP, {0, 0, 100, 100});
        ASSERT_NE(hwnd, 0);
        Log().clear();
    }
    // The messages GetMessage hands out until (and with) `last`.
    std::vector<UINT> TakeUntil(UINT last) {
        std::vector<UINT> got;
        MSG m;
        for (int guard = 0; guard < 50; ++guard) {
            BOOL more = GetMessage(&m, 0, 0, 0);
            got.push_back(m.message);
            if (m.message == last || !more) break;
            DispatchMessage(&m);
        }
        return got;
    }
    HWND hwnd = 0;
};

TEST_F(Queue, SentMessagesArriveAtOnceAndPostedOnesWhenRetrieved) {
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    EXPECT_EQ(SendMessage(hwnd, WM_USER + 2, 0, 0), 0);
    // Before Pump runs, only the sent message has reached the window, although the other was
    // posted earlier.
    EXPECT_EQ(MessagesTo(hwnd), (std::vector<UINT>{WM_USER + 2}));
    Pump();
    EXPECT_EQ(MessagesTo(hwnd), (std::vector<UINT>{WM_USER + 2, WM_USER + 1}));
}

TEST_F(Queue, PostedMessagesAndInputComeInArrivalOrderThenQuitThenPaintThenTimer) {
    ShowWindow(hwnd, SW_SHOWNA);   // leaves the window to paint
    SetTimer(hwnd, 1, 55, nullptr);
    driver.Advance(100);           // the timer is due
    // The quit request is made before the posted messages and still comes out after them.
    PostQuitMessage(3);
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    driver.KeyDown('A');
    PostMessage(hwnd, WM_USER + 2, 0, 0);
    // The key was put in before the focus was set. It comes out as WM_KEYDOWN because its receiver
    // is decided when it is retrieved; without a focus it would not be an ordinary key.
    SetFocus(hwnd);

    MSG m;
    std::vector<UINT> order;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
        order.push_back(m.message);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_KEYDOWN, WM_USER + 2, WM_QUIT}));
    EXPECT_EQ(m.wParam, 3);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_PAINT);
    // Without this the window would stay invalid, and the next call would return another WM_PAINT
    // in place of the timer.
    DispatchMessage(&m);   // validates
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(Queue, GetMessageReturnsZeroForQuitWithTheExitCode) {
    PostQuitMessage(42);
    MSG m;
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 42);
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE)) << "retrieving the quit message ends it";
}

TEST_F(Queue, PaintIsMadeUpAgainUntilTheWindowIsValid) {
    ShowWindow(hwnd, SW_SHOWNA);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_PAINT);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE)) << "not validated yet";
    EXPECT_EQ(m.message, WM_PAINT);
    // A null rectangle validates the whole window, and that ends the paint messages, not their
    // retrieval.
    ValidateRect(hwnd, nullptr);
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(Queue, PeekWithoutRemovingLeavesTheMessage) {
    PostMessage(hwnd, WM_USER, 5, 6);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 5);
    EXPECT_EQ(m.lParam, 6);
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(Queue, FiltersPickByWindowAndRangeAndLeaveTheRest) {
    HWND other = Make(WS_POPUP, {0, 0, 10, 10});
    PostMessage(other, WM_USER + 1, 0, 0);
    PostMessage(hwnd, WM_USER + 2, 0, 0);
    PostMessage(hwnd, WM_USER + 9, 0, 0);
    MSG m;
    // The message for the other window is older but does not match, so it is skipped and stays
    // queued.
    ASSERT_TRUE(PeekMessage(&m, hwnd, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 2);
    // The range takes WM_USER + 9 and passes over the other window's WM_USER + 1, though no window
    // is named.
    ASSERT_TRUE(PeekMessage(&m, 0, WM_USER + 5, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 9);
    EXPECT_FALSE(PeekMessage(&m, hwnd, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.hwnd, other);
}

TEST_F(Queue, PostingToADeadWindowFailsAndDestroyingDropsWhatWasQueued) {
    EXPECT_FALSE(PostMessage(0x7777, WM_USER, 0, 0));
    HWND doomed = Make(WS_POPUP, {0, 0, 10, 10});
    PostMessage(doomed, WM_USER, 0, 0);
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    // The dead window's message was first in the queue. It goes with the window, so the next one
    // out belongs to hwnd.
    DestroyWindow(doomed);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.hwnd, hwnd);
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(Queue, GetMessagePosAndTimeAreThoseOfTheMessageRetrieved) {
    driver.WarpCursor({30, 40});
    driver.Advance(1000);
    PostMessage(hwnd, WM_USER, 0, 0);
    // Cursor and clock move on after the post. The expected values are those at the time of
    // posting, (30, 40) and 1000, not (70, 80) and 1500.
    driver.WarpCursor({70, 80});
    driver.Advance(500);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(30, 40)));
    EXPECT_EQ(GetMessageTime(), 1000);
    EXPECT_EQ(m.pt.x, 30);
    EXPECT_EQ(m.time, 1000u);
}

TEST_F(Queue, InSendMessageIsFalseForSendsWithinTheTask) {
    // It starts out TRUE, so the check below also fails if the handler is not called.
    BOOL inSend = TRUE;
    OnMessage() = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER) inSend = InSendMessage();
        return 1;
    };
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 1);
    EXPECT_FALSE(inSend);
}

TEST_F(Queue, WaitingWithNothingThatCouldEverComeFailsLoudlyInDirectMode) {
    MSG m;
    // Nothing is queued, no window needs painting and no timer runs, so the wait could not end. It
    // throws instead of hanging the test.
    EXPECT_THROW(GetMessage(&m, 0, 0, 0), std::logic_error);
}

TEST_F(Queue, WaitMessageReturnsWhenSomethingIsThereAndLeavesIt) {
    PostMessage(hwnd, WM_USER, 0, 0);
    EXPECT_TRUE(WaitMessage());
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER);
    SetTimer(hwnd, 1, 200, nullptr);
    EXPECT_TRUE(WaitMessage());
    // The clock started at 0 and the wait itself moved it on to the moment the timer was due.
    EXPECT_EQ(driver.NowMs(), 200u) << "it waited for the timer";
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_TIMER);
}

TEST_F(Queue, AnEndRequestClosesEveryTopLevelWindowOrEndsAWindowlessLoop) {
    HWND second = Make(WS_POPUP, {0, 0, 10, 10});
    HWND child = Make(WS_CHILD, {0, 0, 5, 5}, second);
    driver.RequestEnd("test");
    Pump();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(IsWindow(second));
    EXPECT_TRUE(MessagesTo(child, {WM_CLOSE}).empty()) << "children go with their parent";
    // No window is left to close now, so the request ends the message loop instead, with an exit
    // code of 0.
    driver.RequestEnd("again");
    MSG m;
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.wParam, 0);
}

TEST_F(Queue, DispatchingToNoWindowDoesNothing) {
    // 0x7777 names no window, so the dispatch reaches no window procedure and answers 0.
    MSG m{0x7777, WM_USER, 0, 0, 0, {0, 0}};
    EXPECT_EQ(DispatchMessage(&m), 0);
    EXPECT_TRUE(Log().empty());
}

TEST(RegisteredMessages, NamesMapToOneNumberEachWithoutRegardToCase) {
    // This test needs no window, so it uses a driver of its own in place of the fixture.
    win16::headless::Driver driver;
    driver.StartDirect(win16::ModuleImage{});
    UINT help = RegisterWindowMessage("ScreenSaver.Zadivor");
    // Registered messages get numbers from 0xC000 to 0xFFFF, clear of the WM_USER range.
    EXPECT_GE(help, 0xC000u);
    EXPECT_LE(help, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage("SCREENSAVER.zadivor"), help);
    UINT other = RegisterWindowMessage("Another");
    EXPECT_NE(other, help);
    EXPECT_GE(other, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
    // The fault makes the next registration fail once. The name keeps its number, as the call
    // after it shows.
    driver.InjectFault({"RegisterWindowMessage", "", 1});
    EXPECT_EQ(RegisterWindowMessage("Another"), 0u);
    EXPECT_EQ(RegisterWindowMessage("Another"), other);
}

}  // namespace
}  // namespace user_test
