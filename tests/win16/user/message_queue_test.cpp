/*
 * Feeds the message queue through a headless driver with posted messages, input, time and end
 * requests, and checks what comes out and in which order. Results are read either from the MSG
 * that PeekMessage or GetMessage fills in, or, after Pump, from the log of what the window
 * procedures received. Queue starts each test with one hidden popup window and an empty log, so
 * that an assertion sees just the test's own messages. InputFlood shows, focuses and paints that
 * window first, and looks at the queue's own entries to check how input is merged and limited.
 */
#include "user_fixture.h"

#include <map>

#include "win16/user/user_state.h"

namespace user_test {
namespace {

class Queue : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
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
    // The send calls the window procedure directly, past the queue, so the posted message is still
    // waiting when the log is read.
    EXPECT_EQ(SendMessage(hwnd, WM_USER + 2, 0, 0), 0);
    EXPECT_EQ(MessagesTo(hwnd), (std::vector<UINT>{WM_USER + 2}));
    Pump();
    EXPECT_EQ(MessagesTo(hwnd), (std::vector<UINT>{WM_USER + 2, WM_USER + 1}));
}

TEST_F(Queue, PostedMessagesAndInputComeInArrivalOrderThenQuitThenPaintThenTimer) {
    ShowWindow(hwnd, SW_SHOWNA);   // leaves the window to paint
    SetTimer(hwnd, 1, 55, nullptr);
    // 100 ms is past the first period of 55 and short of the second at 110, so one WM_TIMER is
    // owed.
    driver.Advance(100);           // the timer is due
    PostQuitMessage(3);
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    driver.KeyDown('A');
    PostMessage(hwnd, WM_USER + 2, 0, 0);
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
    // Without this the window would stay invalid and WM_PAINT would come up again ahead of the
    // timer.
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
    // A window of 0 and a range of 0 to 0 each mean no filter. This peek passes over the older
    // message to `other`; the next takes only from WM_USER + 5 to WM_USER + 10; what neither
    // filter matched, WM_USER + 1, is still there at the end.
    ASSERT_TRUE(PeekMessage(&m, hwnd, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 2);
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
    // The message to `doomed` is the older of the two, so it would come out first if destroying
    // the window left it queued.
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
    // Moving the cursor and the clock after the post must not show: the message keeps (30, 40) and
    // 1000, not the (70, 80) and 1500 of its retrieval.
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
    // Starts as TRUE so that the test also fails if the handler is not reached.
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
    EXPECT_THROW(GetMessage(&m, 0, 0, 0), std::logic_error);
}

TEST_F(Queue, WaitMessageReturnsWhenSomethingIsThereAndLeavesIt) {
    PostMessage(hwnd, WM_USER, 0, 0);
    EXPECT_TRUE(WaitMessage());
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER);
    // With the queue empty, the timer is all there is to wait for, and the wait itself moves the
    // driver's clock from 0 to 200.
    SetTimer(hwnd, 1, 200, nullptr);
    EXPECT_TRUE(WaitMessage());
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
    driver.RequestEnd("again");
    MSG m;
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.wParam, 0);
}

TEST_F(Queue, AHangUpClosesTheWindowsOnlyWhenEveryOneLetsTheSessionEnd) {
    // The windows are asked front to back; the first that says no stops it.
    HWND back = hwnd;
    HWND front = Make(WS_POPUP, {0, 0, 10, 10});
    SetWindowPos(front, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // `asked` lists the windows that must get WM_QUERYENDSESSION, in order, and `closed` says
    // whether both then get WM_CLOSE. The 7 checks that a yes need not be 1. When the back window
    // answers 0, the front one has already agreed and still stays open.
    struct Case {
        const char* name;
        std::optional<LRESULT> frontAnswer, backAnswer;   // nullopt: DefWindowProc's
        std::vector<HWND> asked;
        bool closed;
    } cases[] = {
        {"both left to DefWindowProc", std::nullopt, std::nullopt, {front, back}, true},
        {"both say yes", 1, 7, {front, back}, true},
        {"the back one says no", 1, 0, {front, back}, false},
        {"the front one says no", 0, 1, {front}, false},
    };
    for (const Case& c : cases) {
        Log().clear();
        OnMessage() = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_QUERYENDSESSION) return h == front ? c.frontAnswer : c.backAnswer;
            // DefWindowProc would destroy the window here, and the later cases need both.
            if (msg == WM_CLOSE) return 0;   // closing is all this test looks at
            return std::nullopt;
        };
        driver.RequestEnd("hang-up", win16::EndRequest::Kind::SessionEnds);
        Pump();
        std::vector<HWND> asked, closed;
        for (const Seen& m : Messages({WM_QUERYENDSESSION})) asked.push_back(m.hwnd);
        for (const Seen& m : Messages({WM_CLOSE})) closed.push_back(m.hwnd);
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(closed, c.closed ? (std::vector<HWND>{front, back}) : std::vector<HWND>{}) << c.name;
        MSG m;
        EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE)) << c.name << ": nothing else happens";
    }
}

TEST_F(Queue, AHangUpWithoutWindowsEndsTheLoop) {
    DestroyWindow(hwnd);
    driver.RequestEnd("hang-up", win16::EndRequest::Kind::SessionEnds);
    MSG m;
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.wParam, 0);
}

// What the input queue keeps of many events: the entries it holds and the
// messages it makes of them.
class InputFlood : public Queue {
protected:
    void SetUp() override {
        Queue::SetUp();
        ShowWindow(hwnd, SW_SHOWNA);
        SetFocus(hwnd);
        // Takes out the paint and anything else that showing and focusing left, so that Entries
        // starts from 0 and the log holds input only.
        Pump();
        Log().clear();
    }
    static size_t Entries() { return win16::user::State().queue.entries.size(); }
    // Fills the queue to its limit with presses of a key that is held.
    void Fill(size_t entries = win16::user::kInputLimit) {
        // Starts from what is queued already: with one press waiting, it adds kInputLimit - 1.
        // Repeated presses are not merged as moves are, so each takes an entry. The ASSERT below
        // leaves only this function, not the calling test.
        for (size_t i = Entries(); i < entries; ++i) driver.KeyDown(VK_SHIFT);
        ASSERT_EQ(Entries(), entries);
    }
    // The mouse and key messages the window got, as "message x,y" or
    // "message vk".
    static std::vector<std::string> Heard() {
        static const std::map<UINT, std::string> names = {
            {WM_MOUSEMOVE, "move"}, {WM_LBUTTONDOWN, "down"}, {WM_LBUTTONUP, "up"}, {WM_KEYDOWN, "key"},
            {WM_KEYUP, "key up"},   {WM_CHAR, "char"},        {WM_USER, "posted"},
        };
        std::vector<std::string> out;
        for (const Seen& m : Log()) {
            auto name = names.find(m.message);
            if (name == names.end()) continue;
            // The three mouse messages have consecutive numbers. They are shown with the position
            // from lParam, the others with wParam, so K gives "key 75".
            bool mouse = m.message >= WM_MOUSEMOVE && m.message <= WM_LBUTTONUP;
            out.push_back(name->second + " " +
                          (mouse ? std::to_string(LOWORD(m.lParam)) + "," + std::to_string(HIWORD(m.lParam))
                                 : std::to_string(m.wParam)));
        }
        return out;
    }
};

TEST_F(InputFlood, AMillionMovesWaitAsOneAtTheLastPlace) {
    win16::IPoint last;
    for (int i = 0; i < 1'000'000; ++i) {
        // Advances 1000 times in all, at i = 0, 1000 and so on to 999000, so the last moves fall
        // at 1000 ms. The final i of 999999 lands on 10 + 15, 5 + 84, or (25, 89); the remainders
        // keep the points inside the 100 by 100 window.
        if (i % 1000 == 0) driver.Advance(1);
        last = {10 + i % 83, 5 + i % 89};
        driver.MoveCursor(last);
    }
    EXPECT_EQ(Entries(), 1u);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_MOUSEMOVE);
    EXPECT_EQ(m.lParam, MAKELONG(last.x, last.y));
    EXPECT_EQ(m.time, 1000u) << "the time of the latest move too";
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(InputFlood, MovesMakeOneOnlyWhenNothingCameBetween) {
    using Step = std::function<void(win16::headless::Driver&, HWND)>;
    auto move = [](int x, int y) -> Step { return [=](auto& d, HWND) { d.MoveCursor({x, y}); }; };
    Step down = [](auto& d, HWND) { d.ButtonDown(d.CursorPos()); };
    Step up = [](auto& d, HWND) { d.ButtonUp(d.CursorPos()); };
    Step key = [](auto& d, HWND) { d.KeyDown('K'); };
    Step post = [](auto&, HWND h) { PostMessage(h, WM_USER, 9, 0); };
    // Neighbouring moves become the later one, and anything between them starts afresh: (1, 1) and
    // (2, 2) give "move 2,2", and after the press (3, 3) and (4, 4) give "move 4,4". Joining
    // across the press would lose the order of movement and click.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> heard;
    } cases[] = {
        {"moves around a press and a release",
         {move(1, 1), move(2, 2), down, move(3, 3), move(4, 4), up, move(5, 5)},
         {"move 2,2", "down 2,2", "move 4,4", "up 4,4", "move 5,5"}},
        {"moves around a key", {move(6, 6), key, move(7, 7), move(8, 8)}, {"move 6,6", "key 75", "move 8,8"}},
        {"moves around a posted message",
         {move(9, 9), post, move(10, 10), move(11, 11)},
         {"move 9,9", "posted 9", "move 11,11"}},
    };
    for (const Case& c : cases) {
        Log().clear();
        for (const Step& s : c.steps) s(driver, hwnd);
        Pump();
        // Comes after the pump so that "key up 75" is not in what is compared; the second pump
        // then takes it out before the next case.
        driver.KeyUp('K');
        EXPECT_EQ(Heard(), c.heard) << c.name;
        Pump();
    }
}

TEST_F(InputFlood, AMoveLeftInTheQueueByAFilterIsNotMovedAgain) {
    driver.MoveCursor({3, 3});
    MSG m;
    // Peeking turns the waiting move into a message. The program has seen it at (3, 3), so the
    // next move has to be queued on its own rather than rewrite it.
    ASSERT_TRUE(PeekMessage(&m, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE));
    driver.MoveCursor({4, 4});
    Pump();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"move 3,3", "move 4,4"}));
}

TEST_F(InputFlood, AFullQueueDropsNewInputButLeavesNoKeyDown) {
    driver.KeyDown('A');
    Fill();
    driver.KeyDown('C');   // dropped, and so its release
    EXPECT_LT(GetAsyncKeyState('C'), 0) << "the key state of the hardware sees all";
    driver.KeyUp('C');
    for (int i = 0; i < 10'000; ++i) {   // a flood of presses and releases adds nothing
        driver.KeyDown('D');
        driver.KeyUp('D');
        driver.MoveCursor({i % 50, 7});
    }
    EXPECT_EQ(Entries(), win16::user::kInputLimit);
    driver.KeyUp('A');   // their presses were taken: the releases are too
    driver.KeyUp(VK_SHIFT);
    EXPECT_EQ(Entries(), win16::user::kInputLimit + 2);

    Pump();
    std::vector<std::string> heard = Heard();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "key 16"), static_cast<long>(win16::user::kInputLimit) - 1);
    heard.erase(std::remove(heard.begin(), heard.end(), "key 16"), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"key 65", "key up 65", "key up 16"}));
    // GetKeyState follows the messages retrieved, and is negative while a key is down. Had the
    // releases been dropped with the rest, both keys would seem held for good.
    EXPECT_GE(GetKeyState('A'), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);

    Log().clear();
    driver.KeyPress('C');
    Pump();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"key 67", "key up 67"})) << "an empty queue takes input again";
}

TEST_F(InputFlood, MessagesMadeFromInputCountAsInputUntilRetrieved) {
    Fill();
    MSG m;
    // No WM_USER is there to find, but the search converts the raw input on its way. The results
    // must go on counting towards the limit, or each such peek would make room for another flood.
    EXPECT_FALSE(PeekMessage(&m, 0, WM_USER, WM_USER, PM_REMOVE)) << "the input is made into messages, and left";
    for (int i = 0; i < 1000; ++i) driver.KeyDown('E');
    EXPECT_EQ(Entries(), win16::user::kInputLimit);
    Pump();
    std::vector<std::string> heard = Heard();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "key 69"), 0);
}

TEST_F(InputFlood, AFullQueueStillTakesTheTextOfItsLastPressAndTheEndOfTheTask) {
    // Leaves one place, which the press of X takes. Its character 120 and its release come past
    // the limit, while Y finds the queue full and drops out whole, so X's three messages end the
    // log.
    Fill(win16::user::kInputLimit - 1);
    driver.Type("x");   // the press fills the queue; its text and release still come
    driver.Type("y");
    Pump();
    std::vector<std::string> heard = Heard();
    EXPECT_EQ(std::vector<std::string>(heard.end() - 3, heard.end()),
              (std::vector<std::string>{"key 88", "char 120", "key up 88"}));

    Fill();
    driver.Focus(false);
    // Still active, because the loss of focus waits in the queue and takes effect when pumped.
    EXPECT_NE(GetActiveWindow(), 0);
    driver.RequestEnd("full");
    Pump();
    EXPECT_EQ(GetActiveWindow(), 0) << "the focus change came";
    EXPECT_FALSE(IsWindow(hwnd)) << "and the end request";
}

TEST_F(Queue, DispatchingToNoWindowDoesNothing) {
    MSG m{0x7777, WM_USER, 0, 0, 0, {0, 0}};
    EXPECT_EQ(DispatchMessage(&m), 0);
    EXPECT_TRUE(Log().empty());
}

TEST(RegisteredMessages, NamesMapToOneNumberEachWithoutRegardToCase) {
    win16::headless::Driver driver;
    driver.StartDirect(win16::ModuleImage{});
    UINT help = RegisterWindowMessage("ScreenSaver.Zadivor");
    EXPECT_GE(help, 0xC000u);
    EXPECT_LE(help, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage("SCREENSAVER.zadivor"), help);
    UINT other = RegisterWindowMessage("Another");
    EXPECT_NE(other, help);
    EXPECT_GE(other, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
    // Makes one call fail: the known name gives 0 and then, on the next call, the number it had
    // before, so a failure does not lose the registration.
    driver.InjectFault({"RegisterWindowMessage", "", 1});
    EXPECT_EQ(RegisterWindowMessage("Another"), 0u);
    EXPECT_EQ(RegisterWindowMessage("Another"), other);
}

}  // namespace
}  // namespace user_test
