// The end of a capture its holder did not ask for: the holder gets
// WM_CANCELMODE while it still holds the capture.
#include "user_fixture.h"

namespace user_test {
namespace {

// Three windows cover the relations that matter: child holds the capture in most tests, top is its
// parent, and other is unrelated to both.
class Capture : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        top = Make(WS_POPUP | WS_VISIBLE, {10, 10, 210, 210});
        child = Make(WS_CHILD | WS_VISIBLE, {10, 10, 60, 60}, top);
        other = Make(WS_POPUP | WS_VISIBLE, {300, 10, 400, 110});
        Pump();
        // What the holder sees of the capture while it hears of the end.
        OnMessage() = [this](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // GetCapture is read inside the message, because afterwards the capture has moved on.
            // The message itself goes on to the usual handling.
            if (message == WM_CANCELMODE) captureDuringCancel.push_back(GetCapture());
            return std::nullopt;
        };
        Log().clear();
    }
    std::vector<HWND> Cancelled() { return CancelledOf(WM_CANCELMODE); }
    // One entry per message received, in order, so a holder told twice would show up as two
    // entries.
    std::vector<HWND> CancelledOf(UINT message) {
        std::vector<HWND> out;
        for (const Seen& s : Messages({message})) out.push_back(s.hwnd);
        return out;
    }
    HWND top = 0, child = 0, other = 0;
    std::vector<HWND> captureDuringCancel;
};

// The name becomes part of the test's name, so it must be unique and made of characters that are
// valid in an identifier.
struct EndCase {
    const char* name;
    std::function<void(HWND top, HWND child, HWND other)> end;
};

class CaptureEnd : public Capture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(CaptureEnd, TheHolderHearsOfItWhileItStillHoldsTheCapture) {
    const EndCase& c = GetParam();
    SetCapture(child);
    c.end(top, child, other);
    EXPECT_EQ(Cancelled(), std::vector<HWND>{child});
    EXPECT_EQ(captureDuringCancel, std::vector<HWND>{child});
    // This compares with child and not with 0, because in the first case the capture goes on to
    // another window.
    EXPECT_NE(GetCapture(), child);
}

// Every lambda gets all three windows and uses the one its case needs. The parent cases act on top
// although child holds the capture, so they check that the loss reaches a descendant.
INSTANTIATE_TEST_SUITE_P(
    Events, CaptureEnd,
    ::testing::Values(EndCase{"AnotherWindowTakesIt", [](HWND, HWND, HWND o) { SetCapture(o); }},
                      EndCase{"TheHolderIsDisabled", [](HWND, HWND c, HWND) { EnableWindow(c, FALSE); }},
                      EndCase{"ItsParentIsDisabled", [](HWND parent, HWND, HWND) { EnableWindow(parent, FALSE); }},
                      EndCase{"TheHolderIsHidden", [](HWND, HWND c, HWND) { ShowWindow(c, SW_HIDE); }},
                      EndCase{"ItsParentIsHidden", [](HWND parent, HWND, HWND) { ShowWindow(parent, SW_HIDE); }},
                      EndCase{"TheHolderIsDestroyed", [](HWND, HWND c, HWND) { DestroyWindow(c); }},
                      EndCase{"ItsParentIsDestroyed", [](HWND parent, HWND, HWND) { DestroyWindow(parent); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Capture, TheNewHolderKeepsTheCaptureWhateverTheOldOneDidWithIt) {
    // This replaces the handler from SetUp. The old holder calls ReleaseCapture in the middle of
    // the switch, so the new capture has to be set after the message or that release would undo
    // it.
    OnMessage() = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CANCELMODE) ReleaseCapture();
        return 0;
    };
    SetCapture(child);
    // The answer is the previous holder even though it let go while handling the message.
    EXPECT_EQ(SetCapture(other), child);
    EXPECT_EQ(GetCapture(), other);
}

TEST_F(Capture, ADestroyedHolderHearsOfItBeforeItsDestruction) {
    SetCapture(child);
    DestroyWindow(top);
    std::vector<UINT> seen;
    // The parent's messages are filtered out, so the order compared is the child's own.
    for (const Seen& s : Log())
        if (s.hwnd == child && (s.message == WM_CANCELMODE || s.message == WM_DESTROY)) seen.push_back(s.message);
    EXPECT_EQ(seen, (std::vector<UINT>{WM_CANCELMODE, WM_DESTROY}));
}

TEST_F(Capture, NothingIsCancelledWhenTheHolderKeepsOrGivesUpTheCaptureItself) {
    SetCapture(child);
    // Taking the capture again as its holder is no loss, and neither is disabling or hiding a
    // window that does not hold it.
    SetCapture(child);
    EnableWindow(other, FALSE);
    ShowWindow(other, SW_HIDE);
    ReleaseCapture();
    // Nobody holds the capture at this point, so nobody is told. The window gets it although it is
    // hidden and disabled.
    SetCapture(other);
    EXPECT_TRUE(Cancelled().empty());
    EXPECT_EQ(GetCapture(), other);
}

TEST_F(Capture, TheDefaultHandlingReleasesOnlyTheHoldersCapture) {
    SetCapture(child);
    // The parent does not hold the capture, so the default handling of its message must leave the
    // child's alone.
    DefWindowProc(top, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), child);
    DefWindowProc(child, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), 0);
}

// A timer callback's hit test asks where the pointer stood when the timer
// message was taken.
TEST_F(Capture, TheMessagePositionOfATimerIsThePointersWhenItWasTaken) {
    // A lambda used as a plain function pointer cannot capture locals, so the result goes through
    // a static, which is reset on each run.
    static DWORD seenPos;
    seenPos = 0;
    TIMERPROC proc = [](HWND, UINT, UINT, DWORD) { seenPos = GetMessagePos(); };
    FARPROC instance = MakeProcInstance(reinterpret_cast<FARPROC>(proc), win16::ModuleInstance());
    ASSERT_NE(instance, nullptr);
    SetTimer(top, 4, 100, reinterpret_cast<TIMERPROC>(instance));
    // This move is processed before the warp. A position remembered from it would read (50, 70)
    // instead of the expected (120, 130).
    driver.MoveCursor({50, 70});
    Pump();
    driver.WarpCursor({120, 130});
    // The clock moves by exactly the timer's interval, which makes it due for the next Pump.
    driver.Advance(100);
    Pump();
    EXPECT_EQ(seenPos, static_cast<DWORD>(MAKELONG(120, 130)));
    // The timer is stopped before its callback is freed, so it cannot fire into a freed instance.
    KillTimer(top, 4);
    FreeProcInstance(instance);
}

}  // namespace
}  // namespace user_test
