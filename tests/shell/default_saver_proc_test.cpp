// When the saver ends: keys, buttons, pointer movement beyond three pixels,
// and deactivation after such movement; and what it refuses.
#include <gtest/gtest.h>

#include <ostream>

#include "test_support/module_support/saver_driver.h"
#include "shell/saver_shell.h"

namespace {

using korvane_test::ScreenOptions;
using korvane_test::WriteControlIni;
using win16::IPoint;
using win16::MouseButton;
using win16::headless::Driver;

const IPoint kStart{200, 150};

class SaverInput : public ::testing::Test {
protected:
    // The saver, started with the pointer at `pointer`. The window appears
    // under the pointer, which makes the first movement check.
    void Run(IPoint pointer = kStart) {
        driver_.WarpCursor(pointer);
        driver_.Start(korvane::ModuleImage(), "/s");
        ASSERT_FALSE(driver_.Finished()) << "the first movement check ended the saver";
        ASSERT_NE(saverWindow, 0);
    }
    void MoveBy(int dx, int dy, IPoint from = kStart) { driver_.MoveCursor({from.x + dx, from.y + dy}); }
    void ProtectionOn() { WriteControlIni(driver_, "[ScreenSaver.Zadivor]\r\nPWProtected=1\r\n"); }
    void ProtectionOff() { WriteControlIni(driver_, "[ScreenSaver.Zadivor]\r\nPWProtected=0\r\n"); }
    // The password prompt is up in front of the saver: Esc refuses it.
    void CancelPrompt() {
        const HWND prompt = GetActiveWindow();
        ASSERT_NE(prompt, saverWindow) << "no prompt opened";
        driver_.KeyPress(VK_ESCAPE);
        EXPECT_FALSE(IsWindow(prompt));
    }
    // A message sent straight to the saver window while the task is parked.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam = 0) {
        return SendMessage(saverWindow, message, wParam, lParam);
    }
    void ExpectEndedCleanly() {
        ASSERT_TRUE(driver_.Finished());
        EXPECT_EQ(driver_.ExitCode(), 0);
    }

    Driver driver_{ScreenOptions(640, 480)};
};

TEST_F(SaverInput, TheFirstCheckOnlyTakesTheBaselineWhereverThePointerStands) {
    Run({639, 479});
    MoveBy(-2, -1, {639, 479});
    EXPECT_FALSE(driver_.Finished());
    MoveBy(-2, -2, {639, 479});
    ExpectEndedCleanly();
}

struct MoveCase {
    const char* name;
    int dx, dy;
    bool ends;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class SaverMovement : public SaverInput, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SaverMovement, EndsBeyondThreePixelsOfCityBlockDistance) {
    const MoveCase& c = GetParam();
    Run();
    MoveBy(c.dx, c.dy);
    if (c.ends) {
        ExpectEndedCleanly();
        return;
    }
    EXPECT_FALSE(driver_.Finished());
    // The baseline stays where it was.
    MoveBy(2, 2);
    ExpectEndedCleanly();
}

INSTANTIATE_TEST_SUITE_P(
    Distances, SaverMovement,
    ::testing::Values(MoveCase{"None", 0, 0, false}, MoveCase{"RightTwoDownOne", 2, 1, false},
                      MoveCase{"UpThree", 0, -3, false}, MoveCase{"LeftOneUpTwo", -1, -2, false},
                      MoveCase{"RightTwoDownTwo", 2, 2, true}, MoveCase{"RightThreeUpThree", 3, -3, true},
                      MoveCase{"LeftFour", -4, 0, true}, MoveCase{"RightOneUpThree", 1, -3, true},
                      MoveCase{"FarAway", 300, 200, true}),
    korvane_test::CaseName());

TEST_F(SaverInput, MovementIsMeasuredFromTheBaselineNotFromTheLastPlace) {
    Run();
    MoveBy(3, 0);
    MoveBy(0, 3);   // 6 pixels from the last place, 3 from the baseline
    MoveBy(-3, 0);
    MoveBy(0, -3);
    EXPECT_FALSE(driver_.Finished());
    MoveBy(1, 3);
    ExpectEndedCleanly();
}

TEST_F(SaverInput, DeactivationWithinThreePixelsKeepsTheSaverRunning) {
    Run();
    MoveBy(1, 2);
    Send(WM_ACTIVATE, WA_INACTIVE);
    Send(WM_ACTIVATEAPP, FALSE);
    driver_.Idle();
    EXPECT_FALSE(driver_.Finished());
}

TEST_F(SaverInput, DeactivationAfterThePointerMovedFarEndsTheSaver) {
    Run();
    driver_.WarpCursor({kStart.x + 4, kStart.y});  // no mouse message for it
    Send(WM_ACTIVATE, TRUE);
    driver_.Idle();
    EXPECT_FALSE(driver_.Finished()) << "activation is not a reason to end";
    Send(WM_ACTIVATEAPP, FALSE);
    driver_.Idle();
    ExpectEndedCleanly();
}

TEST_F(SaverInput, TheDisplayLosingFocusCannotDeactivateTheSaver) {
    Run();
    driver_.Focus(false);
    EXPECT_FALSE(driver_.Finished());
    EXPECT_EQ(GetActiveWindow(), saverWindow);
}

TEST_F(SaverInput, NonClientDeactivationIsRefusedWhileNoPromptRuns) {
    Run();
    EXPECT_EQ(Send(WM_NCACTIVATE, FALSE), 0);
    EXPECT_NE(Send(WM_NCACTIVATE, TRUE), 0) << "activation gets the default answer";
}

TEST_F(SaverInput, TheScreenSaveAndCloseCommandsAreRefused) {
    Run();
    EXPECT_EQ(Send(WM_SYSCOMMAND, SC_CLOSE), 0);
    EXPECT_EQ(Send(WM_SYSCOMMAND, SC_SCREENSAVE), 0);
    driver_.Idle();
    EXPECT_FALSE(driver_.Finished());
    EXPECT_TRUE(IsWindow(saverWindow));
}

TEST_F(SaverInput, OtherSystemCommandsGetTheDefaultHandling) {
    // Only the exact values are refused: with its low bits set, the close
    // command reaches the platform, which closes the window.
    Run();
    Send(WM_SYSCOMMAND, SC_CLOSE | 0x0002);
    driver_.Idle();
    ExpectEndedCleanly();
}

TEST_F(SaverInput, SetCursorHidesThePointer) {
    Run();
    SetCursor(LoadCursor(0, IDC_ARROW));
    Send(WM_SETCURSOR, saverWindow, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(SetCursor(0), 0) << "the pointer shape was removed";
}

// A button press nudges the pointer one pixel down and right, or up and left
// when it can go neither way, and then ends the saver.
struct NudgeCase {
    const char* name;
    IPoint pointer;
    MouseButton button;
    IPoint after;
};
void PrintTo(const NudgeCase& c, std::ostream* os) { *os << c.name; }

class SaverNudge : public SaverInput, public ::testing::WithParamInterface<NudgeCase> {};

TEST_P(SaverNudge, MovesThePointerOnePixelAndEndsTheSaver) {
    const NudgeCase& c = GetParam();
    Run(c.pointer);
    driver_.ButtonDown(c.pointer, c.button);
    ExpectEndedCleanly();
    EXPECT_EQ(driver_.CursorPos(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SaverNudge,
    ::testing::Values(NudgeCase{"Middle", {300, 200}, MouseButton::Left, {301, 201}},
                      NudgeCase{"TopLeftCorner", {0, 0}, MouseButton::Right, {1, 1}},
                      NudgeCase{"BottomRightCorner", {639, 479}, MouseButton::Left, {638, 478}},
                      NudgeCase{"RightEdge", {639, 200}, MouseButton::Middle, {639, 201}},
                      NudgeCase{"BottomEdge", {300, 479}, MouseButton::Right, {301, 479}}),
    korvane_test::CaseName());

TEST_F(SaverInput, AKeyPostsCloseAtOnceAndLaterInputIsSwallowed) {
    Run();
    EXPECT_EQ(Send(WM_KEYDOWN, 'A'), 0);
    EXPECT_EQ(Send(WM_KEYDOWN, 'B'), 0);
    EXPECT_EQ(Send(WM_SYSKEYDOWN, VK_F4, 0x20000000), 0);
    driver_.WarpCursor({kStart.x + 50, kStart.y});
    EXPECT_EQ(Send(WM_MOUSEMOVE, 0), 0);
    EXPECT_EQ(Send(WM_LBUTTONDOWN, MK_LBUTTON), 0);

    // One close request waits in the queue, no matter how much input came.
    MSG msg;
    int closes = 0;
    while (PeekMessage(&msg, saverWindow, WM_CLOSE, WM_CLOSE, PM_REMOVE)) ++closes;
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(IsWindow(saverWindow));

    PostMessage(saverWindow, WM_CLOSE, 0, 0);
    driver_.Idle();
    ExpectEndedCleanly();
}

TEST_F(SaverInput, WithProtectionOnARefusedKeyKeepsTheBaseline) {
    Run();
    ProtectionOn();
    driver_.KeyPress('K');
    CancelPrompt();
    EXPECT_FALSE(driver_.Finished()) << "the prompt refused";
    EXPECT_EQ(GetFocus(), saverWindow);

    // The baseline is still the start: 4 pixels from it end the saver.
    ProtectionOff();
    MoveBy(2, 2);
    ExpectEndedCleanly();
}

TEST_F(SaverInput, WithProtectionOnARefusedMoveTakesANewBaseline) {
    Run();
    ProtectionOn();
    MoveBy(5, 0);
    // The pointer is over the prompt; when the prompt goes, the saver comes
    // under it again, and that move is the next mouse message.
    RECT prompt;
    GetWindowRect(GetActiveWindow(), &prompt);
    ASSERT_TRUE(kStart.x + 5 >= prompt.left && kStart.x + 5 < prompt.right && kStart.y >= prompt.top &&
                kStart.y < prompt.bottom);
    CancelPrompt();
    EXPECT_FALSE(driver_.Finished());
    EXPECT_EQ(GetFocus(), saverWindow);

    // The new baseline is where the refused move ended, not the start.
    ProtectionOff();
    MoveBy(7, 1);   // 3 from it, 8 from the start
    EXPECT_FALSE(driver_.Finished());
    MoveBy(7, 2);   // 4 from it
    ExpectEndedCleanly();
}

TEST_F(SaverInput, TheProtectionSwitchIsReadAfreshAtEveryAttempt) {
    Run();
    // Any value but 0 counts as on.
    WriteControlIni(driver_, "[ScreenSaver.Zadivor]\nPWProtected=2\n");
    driver_.KeyPress(VK_SPACE);
    CancelPrompt();
    EXPECT_FALSE(driver_.Finished());
    driver_.ButtonDown({kStart.x, kStart.y}, MouseButton::Left);
    CancelPrompt();
    EXPECT_FALSE(driver_.Finished());

    // A file that says protection is off (an empty one holds it, as a
    // vanished one does).
    WriteControlIni(driver_, "[ScreenSaver.Zadivor]\nPWProtected=0\n");
    driver_.KeyPress(VK_SPACE);
    ExpectEndedCleanly();
}

TEST_F(SaverInput, InputWhileThePromptIsUpOpensNoSecondPrompt) {
    Run();
    ProtectionOn();
    driver_.KeyPress(VK_SPACE);
    const HWND prompt = GetActiveWindow();
    ASSERT_NE(prompt, saverWindow);
    const int dialogs = driver_.FaultQueries("DialogBox");

    // Over the saver, away from the prompt: far moves and a button press.
    driver_.MoveCursor({5, 5});
    driver_.MoveCursor({630, 470});
    driver_.ButtonDown({630, 470}, MouseButton::Right);
    driver_.ButtonUp({630, 470}, MouseButton::Right);
    EXPECT_EQ(driver_.FaultQueries("DialogBox"), dialogs);
    EXPECT_EQ(GetActiveWindow(), prompt);
    EXPECT_FALSE(driver_.Finished());

    // While the prompt runs, the saver lets its own deactivation through.
    EXPECT_NE(Send(WM_NCACTIVATE, FALSE), 0);
    CancelPrompt();
    EXPECT_EQ(Send(WM_NCACTIVATE, FALSE), 0) << "and refuses it again once the prompt is gone";
}

}  // namespace

// The session's end, as the platform brings it: WM_QUERYENDSESSION first
// (a hang-up), or WM_CLOSE alone (a terminate or interrupt signal). A locked
// saver refuses the first and ends with its own status on the second, so a
// caller can tell a kill from an unlock.
struct SessionEndCase {
    const char* name;
    const char* controlIni;
    LRESULT queryAnswer;   // 0: refused
    int closeStatus;
};
void PrintTo(const SessionEndCase& c, std::ostream* os) { *os << c.name; }

class SessionEnd : public SaverInput, public ::testing::WithParamInterface<SessionEndCase> {};

TEST_P(SessionEnd, IsRefusedAndTellsAKillFromAnUnlockWhileLocked) {
    const SessionEndCase& c = GetParam();
    WriteControlIni(driver_, c.controlIni);
    Run();
    EXPECT_EQ(Send(WM_QUERYENDSESSION, 0) != 0, c.queryAnswer != 0);
    EXPECT_FALSE(driver_.Finished()) << "asking ends nothing";
    PostMessage(saverWindow, WM_CLOSE, 0, 0);
    driver_.Idle();
    ASSERT_TRUE(driver_.Finished());
    EXPECT_EQ(driver_.ExitCode(), c.closeStatus);
    korvane_test::ExpectAllReleased(driver_.FinalAccounting());
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SessionEnd,
    ::testing::Values(SessionEndCase{"Protected", "[ScreenSaver.Zadivor]\nPWProtected=1\n", 0, SAVER_ENDED_LOCKED},
                      SessionEndCase{"ProtectedByAnyNonZero", "[ScreenSaver.Zadivor]\nPWProtected=7\n", 0,
                                     SAVER_ENDED_LOCKED},
                      SessionEndCase{"Unprotected", "[ScreenSaver.Zadivor]\nPWProtected=0\n", 1, 0},
                      SessionEndCase{"NoFile", "", 1, 0}),
    korvane_test::CaseName());

TEST_F(SaverInput, AClosePostedByTheCloseFollowsTheUnlockWithZero) {
    // The password was right: the saver's own WM_CLOSE is no kill, even
    // though the file still says protection is on.
    WriteControlIni(driver_, "[ScreenSaver.Zadivor]\nPWProtected=1\n");
    Run();
    driver_.KeyPress(VK_SPACE);
    ASSERT_NE(GetActiveWindow(), saverWindow);
    driver_.KeyPress(VK_RETURN);   // no stored password: the empty entry is right
    ExpectEndedCleanly();
}

TEST_F(SaverInput, ProtectionTurnedOffWhileRunningLetsTheSessionEnd) {
    ProtectionOn();
    Run();
    EXPECT_EQ(Send(WM_QUERYENDSESSION, 0), 0);
    ProtectionOff();
    EXPECT_NE(Send(WM_QUERYENDSESSION, 0), 0);
    Send(WM_CLOSE, 0);
    driver_.Idle();
    ExpectEndedCleanly();
}
