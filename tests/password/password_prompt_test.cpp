// The password prompt of a protected saver, driven as a user would: it opens
// centred over the running animation, accepts the stored password in any
// case, reports a wrong one and keeps the saver running, and refuses to be
// closed or switched away from.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "test_support/module_support/dialog_session.h"
#include "test_support/module_support/saver_driver.h"
#include "flash/flash.h"
#include "password/password.h"
#include "resource_ids.h"
#include "shell/saver_shell.h"

namespace {

using korvane_test::ActiveDialogCaptioned;
using korvane_test::ClickControl;
using korvane_test::ControlText;
using korvane_test::FocusedControl;
using korvane_test::HasChildText;
using korvane_test::kTickMs;
using korvane_test::ScreenOptions;
using korvane_test::ScreenRect;
using korvane_test::WindowText;
using korvane_test::WriteControlIni;
using win16::Modifiers;
using win16::headless::Driver;
using win16::headless::Fault;

// "abc" encoded, worked out by hand in encoding_test.cpp.
constexpr const char* kAbcStored = "*(C";
const char* kIncorrect = "Incorrect password;\n\nCheck your screen saver password and try again.";
// The invalid-password box can be dismissed a second after the first wrong
// password.
constexpr uint32_t kFirstDelayMs = 1000;

// StartAndAsk() creates the driver, starts the saver and opens the first prompt; Answer() replies
// to it, and the Expect methods judge the outcome by `prompt_`. Once a prompt has closed, Ask()
// must run again before the next Answer(), or the keys go to the saver and `prompt_` names a dead
// window.
class PasswordPrompt : public ::testing::Test {
protected:
    // The protected saver with `stored` as its password; returns the prompt
    // that a key press opens.
    HWND StartAndAsk(const std::string& stored = kAbcStored, int width = 640, int height = 480) {
        driver_ = std::make_unique<Driver>(ScreenOptions(width, height));
        // `stored` goes into the file as it is, so callers pass it already encoded.
        WriteControlIni(*driver_, "[ScreenSaver.Zadivor]\nPWProtected=1\nSound=0\n[ScreenSaver]\nPassword=" +
                                      stored + "\n");
        driver_->WarpCursor({100, 100});
        driver_->Start(korvane::ModuleImage(), "/s");
        EXPECT_FALSE(driver_->Finished());
        return Ask();
    }
    // Uses EXPECT and not ASSERT because a fatal assertion can only stand in a function that
    // returns void.
    HWND Ask() {
        driver_->KeyPress(VK_SPACE);
        EXPECT_FALSE(driver_->Finished());
        prompt_ = GetActiveWindow();
        EXPECT_NE(prompt_, saverWindow) << "a prompt opens";
        return prompt_;
    }
    void Answer(const std::string& typed) {
        driver_->Type(typed);
        driver_->KeyPress(VK_RETURN);
    }
    void ExpectStillAsking() {
        EXPECT_FALSE(driver_->Finished());
        EXPECT_TRUE(IsWindow(prompt_));
        EXPECT_EQ(GetActiveWindow(), prompt_);
    }
    // Fits a cancelled prompt as well as a wrong password, but in the second case only after the
    // invalid-password box has been dismissed, since the prompt stays until then.
    void ExpectRefusedAndRunning() {
        EXPECT_FALSE(driver_->Finished());
        EXPECT_FALSE(IsWindow(prompt_));
        EXPECT_EQ(GetFocus(), saverWindow);
    }
    void ExpectEndedWithZero() {
        // Fatal, so that the exit code and the final accounting are not asked of a saver that is
        // still running.
        ASSERT_TRUE(driver_->Finished());
        EXPECT_EQ(driver_->ExitCode(), 0);
        korvane_test::ExpectAllReleased(driver_->FinalAccounting());
    }

    // A pointer, because the screen size differs between tests and is known only when
    // StartAndAsk() is called.
    std::unique_ptr<Driver> driver_;
    HWND prompt_ = 0;
};

TEST_F(PasswordPrompt, OpensCentredWithTheSaversTitleIconAndEmptyField) {
    HWND prompt = StartAndAsk();
    EXPECT_EQ(WindowText(prompt), "Korvane");
    EXPECT_TRUE(IsWindowVisible(prompt));
    const RECT r = ScreenRect(prompt);
    // 170 units are 255 pixels of client; the modal frame makes the window
    // 263 wide, and 320 + (-263) / 2 truncates to 320 - 131.
    EXPECT_EQ(r.right - r.left, 263);
    EXPECT_EQ(r.left, 189);
    // Top minus bottom is the negative height, and halving it truncates toward zero as for the
    // width. A height of 101 would give 240 - 50 = 190, where rounding down would give 189.
    EXPECT_EQ(r.top, 240 + (r.top - r.bottom) / 2);
    EXPECT_NE(SendDlgItemMessage(prompt, ID_ALERT_ICON, STM_GETICON, 0, 0), 0);
    EXPECT_EQ(ControlText(prompt, ID_PROMPT_PASSWORD), "");
    EXPECT_EQ(FocusedControl(), ID_PROMPT_PASSWORD);
    EXPECT_EQ(GetWindow(prompt, GW_OWNER), saverWindow);
}

TEST_F(PasswordPrompt, OnAScreenNarrowerThanItItsPlaceGoesNegative) {
    HWND prompt = StartAndAsk(kAbcStored, 200, 150);
    const RECT r = ScreenRect(prompt);
    // Half the screen is 100 and half the window 131, so the left edge lands at -31. The place is
    // not clamped to the screen, which would push the prompt off centre.
    EXPECT_EQ(r.left, 100 - 131);
    EXPECT_LT(r.top, 0);
}

TEST_F(PasswordPrompt, TheAnimationGoesOnBehindIt) {
    HWND prompt = StartAndAsk();
    const RECT r = ScreenRect(prompt);
    const std::vector<uint32_t> before = driver_->ScreenPixels();
    driver_->Advance(kTickMs * 6);
    const std::vector<uint32_t> after = driver_->ScreenPixels();
    const int width = driver_->ScreenSize().width;
    int changedOutside = 0, changedInside = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        // Turns the index into a point, row by row: on a screen 640 wide, pixel 1290 is x = 10, y
        // = 2.
        const int x = int(i) % width, y = int(i) / width;
        const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        (inside ? changedInside : changedOutside)++;
    }
    EXPECT_GT(changedOutside, 0) << "the flashes went on";
    EXPECT_EQ(changedInside, 0) << "and stayed behind the prompt";
    ExpectStillAsking();
}

// The template's label reaches a unit past the dialog's client area: its
// words wrap short of the edge instead of running into the frame.
TEST_F(PasswordPrompt, ItsTextStaysInsideTheClientArea) {
    HWND prompt = StartAndAsk();
    HWND label = 0;
    // The label is found by its opening words.
    for (HWND c = GetWindow(prompt, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (WindowText(c).rfind("The screen saver", 0) == 0) label = c;
    ASSERT_NE(label, 0);
    RECT client;
    GetClientRect(prompt, &client);
    // The client rectangle starts at 0, while the pixels read below are in screen coordinates.
    // Converted, this x is the first column past the client area.
    POINT clientRight{client.right, 0};
    ClientToScreen(prompt, &clientRight);
    const RECT text = ScreenRect(label);
    // Guards the test itself: if the label fitted inside the client area, the checks below would
    // pass without proving that anything wraps.
    ASSERT_GT(text.right, clientRight.x) << "the label does reach past the client area";
    // A child is clipped to its parent's client area: text that ran to the
    // edge would show as ink in its last column, against the frame.
    int rightmost = -1;
    // Looks for the rightmost black pixel and stops at the client edge, since nothing of the label
    // shows beyond it. Without any ink `rightmost` stays -1 and the next check fails.
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.left; x < clientRight.x; ++x)
            if (driver_->ScreenPixel(x, y) == 0x000000) rightmost = std::max(rightmost, x);
    ASSERT_GT(rightmost, text.left) << "the text is drawn";
    // With the client area ending before x = 400, its last column is 399, so ink may reach 398 at
    // most.
    EXPECT_LT(rightmost, clientRight.x - 1) << "a clear column between the text and the frame";
}

// The saver's own black comes back where the prompt was; only the flash
// images may be drawn there.
TEST_F(PasswordPrompt, TheAreaUnderItIsBlackAgainOnceItCloses) {
    HWND prompt = StartAndAsk();
    const RECT r = ScreenRect(prompt);
    driver_->KeyPress(VK_ESCAPE);
    ASSERT_FALSE(IsWindow(prompt));
    constexpr int kFrameSide = 148;
    int notBlack = 0, looked = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            bool inImage = false;
            // A flash position is the top left corner of a square image. The whole square is left
            // out, whether or not a given pixel of it is lit.
            for (const POINT& p : flashPositions)
                inImage |= x >= p.x && x < p.x + kFrameSide && y >= p.y && y < p.y + kFrameSide;
            if (inImage) continue;
            ++looked;
            notBlack += driver_->ScreenPixel(x, y) != 0x000000;
        }
    // If the flashes covered nearly all of the area, the black check would have almost nothing to
    // look at and would mean little.
    EXPECT_GT(looked, 1000);
    EXPECT_EQ(notBlack, 0);
}

TEST_F(PasswordPrompt, TheStoredPasswordInAnotherCaseEndsTheSaver) {
    StartAndAsk();
    Answer("AbC");
    ExpectEndedWithZero();
}

TEST_F(PasswordPrompt, AWrongPasswordShowsTheBoxAndTheSaverRunsOn) {
    HWND prompt = StartAndAsk();
    Answer("abd");
    HWND box = ActiveDialogCaptioned("Korvane");
    // The box carries the same caption as the prompt, so only the handles tell them apart.
    EXPECT_NE(box, prompt);
    EXPECT_TRUE(HasChildText(box, kIncorrect));
    EXPECT_NE(SendDlgItemMessage(box, ID_ALERT_ICON, STM_GETICON, 0, 0), 0);
    EXPECT_EQ(invalidBoxUp, 1);
    driver_->Advance(kTickMs * 3);
    EXPECT_FALSE(driver_->Finished());
    // Together with the three ticks above this goes past the first delay, so OK is enabled by now
    // and has the focus.
    driver_->Advance(kFirstDelayMs);
    EXPECT_EQ(FocusedControl(), IDOK);

    driver_->KeyPress(VK_RETURN);
    // Dismissing the box clears one flag and sets the other, and the prompt under it closes too,
    // without a second chance to type.
    EXPECT_EQ(invalidBoxUp, 0);
    EXPECT_EQ(invalidBoxClosing, 1);
    ExpectRefusedAndRunning();

    // The next key asks again, with an empty field.
    HWND again = Ask();
    EXPECT_EQ(ControlText(again, ID_PROMPT_PASSWORD), "");
    Answer("abc");
    ExpectEndedWithZero();
}

// With `click` set, `vk` and `alt` are not used.
struct DismissCase {
    const char* name;
    uint8_t vk;
    bool alt;
    bool click;
};
void PrintTo(const DismissCase& c, std::ostream* os) { *os << c.name; }

class InvalidPasswordBox : public PasswordPrompt, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(InvalidPasswordBox, AnyWayOfDismissingItEndsThePromptWithZero) {
    const DismissCase& c = GetParam();
    StartAndAsk();
    Answer("wrong");
    HWND box = GetActiveWindow();
    ASSERT_NE(box, prompt_);
    // Before this delay has passed the box ignores every one of these ways.
    driver_->Advance(kFirstDelayMs);
    if (c.click) {
        ClickControl(*driver_, box, IDOK);
    } else {
        Modifiers mods;
        mods.alt = c.alt;
        driver_->KeyPress(c.vk, mods);
    }
    EXPECT_FALSE(IsWindow(box));
    ExpectRefusedAndRunning();
}

INSTANTIATE_TEST_SUITE_P(Ways, InvalidPasswordBox,
                         ::testing::Values(DismissCase{"Enter", VK_RETURN, false, false},
                                           DismissCase{"Esc", VK_ESCAPE, false, false},
                                           DismissCase{"Space", VK_SPACE, false, false},
                                           DismissCase{"AltF4", VK_F4, true, false},
                                           DismissCase{"ClickOk", 0, false, true}),
                         korvane_test::CaseName());

TEST_F(PasswordPrompt, EachWrongPasswordHoldsTheBoxLongerTheRightOneIsTakenAtOnce) {
    StartAndAsk();
    // The count of wrong passwords has to outlive each prompt: every round opens a new one, yet
    // the delay doubles from 1000 to 8000 and then stays there.
    for (uint32_t delay : {1000u, 2000u, 4000u, 8000u, 8000u}) {
        SCOPED_TRACE(delay);
        Answer("wrong");
        const HWND box = GetActiveWindow();
        ASSERT_NE(box, prompt_);
        EXPECT_FALSE(korvane_test::ControlEnabled(box, IDOK));
        // One millisecond short of the delay, so that the single millisecond further down pins the
        // exact moment at which OK is enabled. This works only because the input in between does
        // not move the clock.
        driver_->Advance(delay - 1);
        // Every way of dismissing it waits: Enter, Esc, Alt+F4, a click.
        driver_->KeyPress(VK_RETURN);
        driver_->KeyPress(VK_ESCAPE);
        Modifiers alt;
        alt.alt = true;
        driver_->KeyPress(VK_F4, alt);
        ClickControl(*driver_, box, IDOK);
        driver_->WarpCursor({100, 100});   // where the saver took its baseline
        EXPECT_TRUE(IsWindow(box)) << "dismissed before its delay";
        EXPECT_FALSE(korvane_test::ControlEnabled(box, IDOK));

        driver_->Advance(1);
        EXPECT_TRUE(korvane_test::ControlEnabled(box, IDOK));
        // The focus has to move to OK once it is enabled, so that a plain Enter can dismiss the
        // box.
        EXPECT_EQ(FocusedControl(), IDOK);
        driver_->KeyPress(VK_RETURN);
        EXPECT_FALSE(IsWindow(box));
        ExpectRefusedAndRunning();
        // Opens the prompt for the next round; after the last round it is the one that the right
        // password answers.
        Ask();
    }
    // Right after the fifth wrong one, no delay stands before the right one.
    Answer("abc");
    ExpectEndedWithZero();
}

TEST_F(PasswordPrompt, WithoutATimerTheBoxIsNotHeld) {
    // A box that could never be dismissed would lock the screen for good.
    StartAndAsk();
    // Injected only once the prompt is open, so the saver's start is not affected.
    driver_->InjectFault(Fault{"SetTimer", ""});
    Answer("wrong");
    const HWND box = GetActiveWindow();
    ASSERT_NE(box, prompt_);
    // Enabled at once: no time is advanced between the wrong answer and this check.
    EXPECT_TRUE(korvane_test::ControlEnabled(box, IDOK));
    driver_->KeyPress(VK_RETURN);
    ExpectRefusedAndRunning();
}

TEST(ThrottleDelay, DoublesFromOneSecondUpToEight) {
    // A count of 0 is treated like 1. From there each wrong password doubles the delay, so 3 gives
    // 1000 * 2 * 2 = 4000, and 5 would give 16000 but is held at 8000. The largest WORD shows that
    // a huge count neither overflows nor wraps to a short delay.
    const std::pair<WORD, UINT> cases[] = {{0, 1000}, {1, 1000}, {2, 2000}, {3, 4000},
                                           {4, 8000}, {5, 8000}, {0xFFFF, 8000}};
    for (const auto& [wrong, delay] : cases) EXPECT_EQ(ThrottleDelay(wrong), delay) << wrong;
}

TEST_F(PasswordPrompt, CancelAndEscEndItWithoutTheBox) {
    HWND prompt = StartAndAsk();
    // The right password is typed on purpose: Esc must cancel and not accept what stands in the
    // field.
    driver_->Type("abc");
    driver_->KeyPress(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(prompt));
    ExpectRefusedAndRunning();

    prompt = Ask();
    ClickControl(*driver_, prompt, IDCANCEL);
    ExpectRefusedAndRunning();
    // One query for each of the two prompts; an invalid-password box would have added a third.
    EXPECT_EQ(driver_->FaultQueries("DialogBox"), 2) << "no invalid-password box was tried";
}

TEST_F(PasswordPrompt, WithNoStoredPasswordOnlyAnEmptyEntryIsAccepted) {
    StartAndAsk("");
    Answer("x");
    ASSERT_NE(GetActiveWindow(), prompt_);
    // The wrong entry "x" starts the throttle here too, so the box needs its first second before
    // Enter works.
    driver_->Advance(kFirstDelayMs);
    driver_->KeyPress(VK_RETURN);
    ExpectRefusedAndRunning();
    Ask();
    driver_->KeyPress(VK_RETURN);
    ExpectEndedWithZero();
}

TEST_F(PasswordPrompt, TakesTwentyCharactersAndAcceptsATwentyCharacterPassword) {
    const std::string password = "twentycharacterslong";
    // The buffer holds the twenty characters and the terminating zero, and EncodePassword() works
    // in place.
    char stored[PASSWORD_BUFFER_BYTES];
    lstrcpy(stored, password.c_str());
    EncodePassword(stored);
    HWND prompt = StartAndAsk(stored);
    // Types 25 characters. The field keeps the first twenty, so the password still matches
    // although more keys were pressed.
    driver_->Type(password + "extra");
    EXPECT_EQ(ControlText(prompt, ID_PROMPT_PASSWORD), password);
    driver_->KeyPress(VK_RETURN);
    ExpectEndedWithZero();
}

TEST_F(PasswordPrompt, ShowsCloseGreyedInItsSystemMenu) {
    HWND prompt = StartAndAsk();
    const UINT state = GetMenuState(GetSystemMenu(prompt, FALSE), SC_CLOSE, MF_BYCOMMAND);
    // Masked, because the state can carry other bits; both of these have to be set.
    EXPECT_EQ(state & (MF_GRAYED | MF_DISABLED), UINT(MF_GRAYED | MF_DISABLED));
}

struct KeyCase {
    const char* name;
    uint8_t vk;
    bool alt, control, shift;
    bool promptStays;   // else it is cancelled, as by Esc, and the saver runs on
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class PromptKeys : public PasswordPrompt, public ::testing::WithParamInterface<KeyCase> {};

// The saver survives every key, and the two outcomes differ only in whether the prompt is still
// there afterwards.
TEST_P(PromptKeys, DoNotEndTheSaverOrTheLock) {
    const KeyCase& c = GetParam();
    StartAndAsk();
    Modifiers mods;
    mods.alt = c.alt;
    mods.control = c.control;
    mods.shift = c.shift;
    driver_->KeyPress(c.vk, mods);
    if (c.promptStays) {
        ExpectStillAsking();
    } else {
        ExpectRefusedAndRunning();
    }
}

INSTANTIATE_TEST_SUITE_P(Refused, PromptKeys,
                         ::testing::Values(KeyCase{"AltF4", VK_F4, true, false, false, true},
                                           KeyCase{"AltEsc", VK_ESCAPE, true, false, false, true},
                                           KeyCase{"AltShiftEsc", VK_ESCAPE, true, false, true, true},
                                           KeyCase{"AltTab", VK_TAB, true, false, false, true},
                                           // The dialog manager takes it for Esc.
                                           KeyCase{"CtrlEsc", VK_ESCAPE, false, true, false, false},
                                           KeyCase{"FOne", VK_F1, false, false, false, true}),
                         korvane_test::CaseName());

TEST_F(PasswordPrompt, AltSpaceThenCloseDoesNotEndIt) {
    StartAndAsk();
    Modifiers alt;
    alt.alt = true;
    driver_->KeyPress(VK_SPACE, alt);
    driver_->KeyPress('C');
    // If 'C' had already closed the menu, this Esc would reach the prompt and cancel it, and the
    // last check would fail. The greyed Close item therefore has to leave the menu open.
    driver_->KeyPress(VK_ESCAPE);   // leaves the menu if it is still open
    EXPECT_FALSE(driver_->Finished());
    EXPECT_TRUE(IsWindow(prompt_));
}

TEST_F(PasswordPrompt, RefusesTheSystemCommandsThatWouldCloseOrSwitchIt) {
    HWND prompt = StartAndAsk();
    // A greyed menu item does not stop a command that is posted directly, so the prompt has to
    // refuse SC_CLOSE itself, along with the four that switch away.
    for (WPARAM command : {SC_CLOSE, SC_TASKLIST, SC_HOTKEY, SC_NEXTWINDOW, SC_PREVWINDOW}) {
        PostMessage(prompt, WM_SYSCOMMAND, command, 0);
        // A posted message only waits in the queue; this lets the prompt handle it before the
        // check.
        driver_->Idle();
        SCOPED_TRACE(command);
        ExpectStillAsking();
    }
}

TEST_F(PasswordPrompt, AnEndAskedForByTheSessionEndsTheLockedSaverToo) {
    // A signal or a lost display: the owner of the session, not a key. The
    // status says the saver was still locked.
    StartAndAsk();
    driver_->RequestEnd("session ends");
    ASSERT_TRUE(driver_->Finished());
    // A status other than 0 tells this end apart from one that the password allowed.
    EXPECT_EQ(driver_->ExitCode(), SAVER_ENDED_LOCKED);
    korvane_test::ExpectAllReleased(driver_->FinalAccounting());
}

TEST_F(PasswordPrompt, AProtectedSaverThatCannotShowThePromptRunsOn) {
    // Set up by hand, because StartAndAsk() expects a prompt to open and here none can.
    driver_ = std::make_unique<Driver>(ScreenOptions(640, 480));
    WriteControlIni(*driver_, "[ScreenSaver.Zadivor]\nPWProtected=1\n");
    driver_->Start(korvane::ModuleImage(), "/s");
    driver_->InjectFault(Fault{"DialogBox", ""});
    driver_->KeyPress(VK_SPACE);
    EXPECT_FALSE(driver_->Finished());
    EXPECT_EQ(GetActiveWindow(), saverWindow);
    driver_->ClearFaults();
    // The switch is read again at the next key press, so turning it off lets the same running
    // saver end without a prompt.
    WriteControlIni(*driver_, "[ScreenSaver.Zadivor]\nPWProtected=0\n");
    driver_->KeyPress(VK_SPACE);
    ExpectEndedWithZero();
}

}  // namespace
