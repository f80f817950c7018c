// The configuration dialog of "/c", driven as a user drives it: the switches
// it shows, what OK and Cancel write, the change-password button, and F1.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "test_support/module_support/dialog_session.h"
#include "test_support/module_support/saver_driver.h"
#include "resource_ids.h"
#include "shell/saver_shell.h"

namespace {

using korvane_test::ActiveDialogCaptioned;
using korvane_test::ClickControl;
using korvane_test::ControlEnabled;
using korvane_test::FocusedControl;
using korvane_test::HasChildText;
using korvane_test::PressAlt;
using korvane_test::ReadControlIni;
using korvane_test::ScreenOptions;
using korvane_test::WindowText;
using korvane_test::WriteControlIni;
using win16::headless::Driver;

// Open starts the program with "/c" and hands back its dialog, the test then works it with keys
// and clicks, and ExpectEndedWithOne checks how the run ended. Tests that need two runs make a
// Driver for each pass and leave driver_ unstarted.
class ConfigureDialog : public ::testing::Test {
protected:
    // "/c" with `controlIni` (none when null); returns the dialog.
    HWND Open(const char* controlIni = nullptr) {
        // Written before Start, so the file is in place when the program runs. Null writes no file
        // at all, which lets a test look at the defaults.
        if (controlIni) WriteControlIni(driver_, controlIni);
        driver_.Start(korvane::ModuleImage(), "/c");
        // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot be used
        // in a function that returns one.
        EXPECT_FALSE(driver_.Finished());
        return ActiveDialogCaptioned("Korvane");
    }
    bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) != 0; }
    void ExpectEndedWithOne() {
        // Leaves this helper alone when the program is still running, since the exit code and the
        // final accounting belong to a finished run.
        ASSERT_TRUE(driver_.Finished());
        EXPECT_EQ(driver_.ExitCode(), 1);
        korvane_test::ExpectAllReleased(driver_.FinalAccounting());
    }
    bool ControlIniExists() { return std::ifstream(korvane_test::ControlIniPath(driver_)).good(); }

    Driver driver_{ScreenOptions(640, 480)};
};

TEST_F(ConfigureDialog, WithoutControlIniSoundIsOnProtectionOffAndSetPasswordGreyed) {
    HWND dialog = Open();
    EXPECT_TRUE(Checked(dialog, ID_SOUND_ON));
    EXPECT_FALSE(Checked(dialog, ID_PW_PROTECTED));
    EXPECT_FALSE(ControlEnabled(dialog, ID_SET_PASSWORD));
    EXPECT_EQ(FocusedControl(), ID_SOUND_ON) << "the first tab stop";
    EXPECT_FALSE(ControlIniExists()) << "opening writes nothing";
}

TEST_F(ConfigureDialog, ShowsTheStoredSwitchesAnyNonZeroValueAsOn) {
    // Sound=0 and PWProtected=2 are both the reverse of the defaults, so neither result can come
    // from ignoring the file. The 2 must count as on.
    HWND dialog = Open("[ScreenSaver.Zadivor]\nSound=0\nPWProtected=2\n");
    EXPECT_FALSE(Checked(dialog, ID_SOUND_ON));
    EXPECT_TRUE(Checked(dialog, ID_PW_PROTECTED));
    EXPECT_TRUE(ControlEnabled(dialog, ID_SET_PASSWORD));
}

// The clicks are made before OK; sound and protection are the digits expected in the file
// afterwards, kept as text so they can be joined into the search string.
struct WriteCase {
    const char* name;
    const char* controlIni;   // null: no file
    bool clickSound;
    bool clickProtection;
    const char* sound;
    const char* protection;
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface rather than TestWithParam because ConfigureDialog already derives from
// Test, and a second Test base would make the class ambiguous.
class ConfigureWrites : public ConfigureDialog, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ConfigureWrites, OkWritesSoundThenProtectionAsZeroOrOne) {
    const WriteCase& c = GetParam();
    HWND dialog = Open(c.controlIni);
    if (c.clickSound) ClickControl(driver_, dialog, ID_SOUND_ON);
    if (c.clickProtection) ClickControl(driver_, dialog, ID_PW_PROTECTED);
    // Holds for every row, clicked or not: the button is enabled exactly when the protection box
    // is checked.
    EXPECT_EQ(ControlEnabled(dialog, ID_SET_PASSWORD), Checked(dialog, ID_PW_PROTECTED));
    ClickControl(driver_, dialog, IDOK);
    ExpectEndedWithOne();

    const std::string file = ReadControlIni(driver_);
    // The line end belongs to the search, so a value that merely starts with the right digit, such
    // as Sound=10 for 1, is not accepted.
    const size_t sound = file.find(std::string("Sound=") + c.sound + "\n");
    const size_t protection = file.find(std::string("PWProtected=") + c.protection + "\n");
    ASSERT_NE(sound, std::string::npos) << file;
    ASSERT_NE(protection, std::string::npos) << file;
    EXPECT_NE(file.find("[ScreenSaver.Zadivor]"), std::string::npos) << file;
    // The order in the file shows the order of writing only when the file was new. A key already
    // present keeps its place, as PWProtected does in the ProtectionOffAgain row.
    if (!c.controlIni) {
        EXPECT_LT(sound, protection) << "Sound is written first:\n" << file;
    }
}

// A stored 7 or 2 shows as checked, so OK without a click writes 1, and one click followed by OK
// writes 0. ProtectionOffAgain stores no Sound value, so its 1 comes from the default.
INSTANTIATE_TEST_SUITE_P(
    Switches, ConfigureWrites,
    ::testing::Values(WriteCase{"UnchangedWithoutAFile", nullptr, false, false, "1", "0"},
                      WriteCase{"BothToggled", nullptr, true, true, "0", "1"},
                      WriteCase{"UnchangedFromAFile", "[ScreenSaver.Zadivor]\nSound=0\nPWProtected=1\n", false,
                                false, "0", "1"},
                      WriteCase{"ProtectionOffAgain", "[ScreenSaver.Zadivor]\nPWProtected=1\n", false, true, "1",
                                "0"},
                      WriteCase{"OtherValuesTurnOffWithOneClick", "[ScreenSaver.Zadivor]\nSound=7\nPWProtected=2\n",
                                true, true, "0", "0"},
                      WriteCase{"OtherValuesWrittenAsOne", "[ScreenSaver.Zadivor]\nSound=7\nPWProtected=2\n", false,
                                false, "1", "1"}),
    korvane_test::CaseName());

TEST_F(ConfigureDialog, CancelAndEscapeWriteNothing) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Cancel");
        // A new driver for each pass, since the program runs to its end once for Cancel and once
        // for Esc.
        Driver driver(ScreenOptions(640, 480));
        WriteControlIni(driver, "[ScreenSaver.Zadivor]\nSound=1\n");
        driver.Start(korvane::ModuleImage(), "/c");
        HWND dialog = ActiveDialogCaptioned("Korvane");
        // Both switches are changed first; otherwise an unchanged file would prove nothing.
        ClickControl(driver, dialog, ID_SOUND_ON);
        ClickControl(driver, dialog, ID_PW_PROTECTED);
        if (escape)
            driver.KeyPress(VK_ESCAPE);
        else
            ClickControl(driver, dialog, IDCANCEL);
        ASSERT_TRUE(driver.Finished());
        EXPECT_EQ(driver.ExitCode(), 1);
        // Compares the whole file, so an added PWProtected line fails as surely as a changed
        // Sound.
        EXPECT_EQ(ReadControlIni(driver), "[ScreenSaver.Zadivor]\nSound=1\n");
    }
}

TEST_F(ConfigureDialog, TheProtectionBoxOpensSetPasswordAtOnceAndWritesNothingBeforeOk) {
    HWND dialog = Open();
    // Alt+P toggles the box from the keyboard. The file is looked for after both toggles, so a
    // write on either change would be noticed.
    PressAlt(driver_, 'P');
    EXPECT_TRUE(Checked(dialog, ID_PW_PROTECTED));
    EXPECT_TRUE(ControlEnabled(dialog, ID_SET_PASSWORD));
    EXPECT_FALSE(ControlIniExists());
    PressAlt(driver_, 'P');
    EXPECT_FALSE(Checked(dialog, ID_PW_PROTECTED));
    EXPECT_FALSE(ControlEnabled(dialog, ID_SET_PASSWORD));
    EXPECT_FALSE(ControlIniExists());
}

TEST_F(ConfigureDialog, AfterTheChangePasswordDialogTheFocusIsOnOk) {
    // Leaves the inner dialog once by Esc and once by Enter, because the focus must end on OK
    // either way.
    for (UINT close : {VK_ESCAPE, VK_RETURN}) {
        Driver driver(ScreenOptions(640, 480));
        WriteControlIni(driver, "[ScreenSaver.Zadivor]\nPWProtected=1\n");
        driver.Start(korvane::ModuleImage(), "/c");
        HWND dialog = ActiveDialogCaptioned("Korvane");
        PressAlt(driver, 'S');
        HWND change = ActiveDialogCaptioned("Change Password");
        // Accepts the configuration dialog as either parent or owner of the new one.
        EXPECT_EQ(GetParent(change) == dialog || GetWindow(change, GW_OWNER) == dialog, true);
        // For Enter, the same text goes into the field that has the focus and, after one Tab, into
        // the next.
        if (close == VK_RETURN) {
            driver.Type("new");
            driver.KeyPress(VK_TAB);
            driver.Type("new");
        }
        driver.KeyPress(close);
        EXPECT_FALSE(IsWindow(change));
        EXPECT_EQ(GetActiveWindow(), dialog);
        EXPECT_EQ(FocusedControl(), IDOK);
        // The default button is kept apart from the focus, so it is checked too. DM_GETDEFID
        // returns the id in the low word and a marker in the high word, which the mask removes.
        EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, IDOK);
        driver.KeyPress(VK_ESCAPE);
        ASSERT_TRUE(driver.Finished());
    }
}

TEST_F(ConfigureDialog, FOneAnywhereShowsThePlaceholderHelpBox) {
    HWND dialog = Open();
    // A check box, a push button and the other check box take the focus in turn, so F1 may not
    // depend on which control has it.
    for (int focus : {ID_SOUND_ON, IDOK, ID_PW_PROTECTED}) {
        SetFocus(GetDlgItem(dialog, focus));
        driver_.KeyPress(VK_F1);
        HWND box = GetActiveWindow();
        // Stops here if no box opened, because the Enter below would then go to the dialog itself.
        ASSERT_NE(box, dialog) << "a message box opens";
        EXPECT_EQ(WindowText(box), "Korvane");
        EXPECT_TRUE(HasChildText(box, "Insert your call to WinHelp() here."));
        EXPECT_TRUE(HasChildText(box, "OK"));
        EXPECT_FALSE(HasChildText(box, "Cancel"));
        driver_.KeyPress(VK_RETURN);
        EXPECT_FALSE(IsWindow(box));
        EXPECT_EQ(GetActiveWindow(), dialog) << "the dialog stays open";
    }
    EXPECT_FALSE(driver_.Finished());
}

TEST_F(ConfigureDialog, TheHelpCommandShowsTheSameBoxAndLaterIdsNothing) {
    HWND dialog = Open();
    // The id after the help command goes first, while no box is open, so a box it opened would
    // show at once as a new active window.
    PostMessage(dialog, WM_COMMAND, ID_CONFIGURE_HELP + 1, 0);
    driver_.Idle();
    EXPECT_EQ(GetActiveWindow(), dialog);
    // Posted, not sent: a message box runs its own message loop, and SendMessage would not return
    // until the box was closed. Idle lets the program take the message from its queue.
    PostMessage(dialog, WM_COMMAND, ID_CONFIGURE_HELP, 0);
    driver_.Idle();
    HWND box = GetActiveWindow();
    EXPECT_NE(box, dialog);
    EXPECT_TRUE(HasChildText(box, "Insert your call to WinHelp() here."));
    driver_.KeyPress(VK_RETURN);
    EXPECT_EQ(GetActiveWindow(), dialog);
}

}  // namespace
