// The change-password dialog, opened from the configuration dialog's
// "&Set Password..." and driven by keyboard as a user would: its two modes,
// the states the edits' own change notifications give the controls, and
// what OK writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "test_support/module_support/dialog_session.h"
#include "test_support/module_support/saver_driver.h"
#include "password/change_password.h"
#include "resource_ids.h"

namespace {

using korvane_test::ActiveDialogCaptioned;
using korvane_test::ClickControl;
using korvane_test::ControlEnabled;
using korvane_test::ControlText;
using korvane_test::DefaultButton;
using korvane_test::FocusedControl;
using korvane_test::HasChildText;
using korvane_test::PressAlt;
using korvane_test::ReadControlIni;
using korvane_test::ScreenOptions;
using korvane_test::WindowText;
using korvane_test::WriteControlIni;
using win16::headless::Driver;
using win16::headless::Fault;

// "abc" encoded, worked out by hand in encoding_test.cpp.
constexpr const char* kAbcStored = "*(C";

// The expected box texts are written out here and not taken from the module, so a change of its
// wording has to be repeated in these strings.
const char* kBadOld =
    "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again.";
const char* kMismatch = "The values for New Password and Retype New Password do not match.\n\nTry again.";
const char* kNoHelp =
    "Not enough memory to start Help.\n\nQuit one or more applications to increase available memory, and then "
    "try again.";

// The password and the PWProtected switch sit in different sections. An empty `stored` still
// writes the key, as "Password=" with nothing after it, which is how these tests set up a run
// without a password.
std::string WithPassword(const std::string& stored) {
    return "[ScreenSaver.Zadivor]\nPWProtected=1\n[ScreenSaver]\nPassword=" + stored + "\n";
}

// Gives the text between "Password=" and the end of its line, so "Password=*(C\n" yields "*(C". A
// missing key gives "(none)", which keeps it apart from a key with an empty value. If no newline
// follows, the count is huge and substr stops at the end of the file.
std::string StoredPassword(const std::string& file) {
    const std::string key = "Password=";
    const size_t at = file.find(key);
    if (at == std::string::npos) return "(none)";
    return file.substr(at + key.size(), file.find('\n', at) - at - key.size());
}

// The stored form the tests expect for `text`, made with the module's own encoder. The text is cut
// to PASSWORD_MAX_CHARS first because lstrcpy checks no length; EncodePassword then works in place
// on the buffer.
std::string Encoded(const std::string& text) {
    char buffer[PASSWORD_BUFFER_BYTES] = "";
    lstrcpy(buffer, text.substr(0, PASSWORD_MAX_CHARS).c_str());
    EncodePassword(buffer);
    return buffer;
}

// Each test has a driver of its own and must assign Open's result to change_ itself, since
// ExpectMessageBox compares the active window with that member.
class ChangePassword : public ::testing::Test {
protected:
    // "/c" with `controlIni`, then "&Set Password..."; returns the dialog.
    HWND Open(const std::string& controlIni) {
        // The file is written before Start so that the module finds it from its first read. The
        // configuration dialog stays open underneath, which lets a test open the password dialog a
        // second time.
        WriteControlIni(driver_, controlIni);
        driver_.Start(korvane::ModuleImage(), "/c");
        configure_ = ActiveDialogCaptioned("Korvane");
        PressAlt(driver_, 'S');
        return ActiveDialogCaptioned("Change Password");
    }
    // Dismisses the message box that must be up, after checking it.
    void ExpectMessageBox(const char* text, const char* caption) {
        HWND box = GetActiveWindow();
        // If no box came up, the active window is still the change dialog and the check stops
        // here, before Enter could press that dialog's default button. ASSERT leaves this helper
        // only, so the calling test goes on.
        ASSERT_NE(box, dialogOrZero());
        EXPECT_EQ(WindowText(box), caption);
        EXPECT_TRUE(HasChildText(box, text));
        driver_.KeyPress(VK_RETURN);
        EXPECT_FALSE(IsWindow(box));
    }
    HWND dialogOrZero() { return change_; }
    std::string Stored() { return StoredPassword(ReadControlIni(driver_)); }

    Driver driver_{ScreenOptions(640, 480)};
    HWND configure_ = 0;
    HWND change_ = 0;
};

// One moment of the dialog: what is enabled, which button is the default.
struct State {
    bool oldField, newFields, ok;
    int defaultButton;
};

// Steps build on one another: "x" and then "y" leave "xy" in the field, and it takes "\b\b" to
// empty it. Empty `keys` check the dialog as it stands.
struct Step {
    const char* keys;   // typed into the focused field; "\b" is Backspace
    State expected;
};

// `focus` is the control that must hold the focus on opening and still hold it after each step.
struct ModeCase {
    const char* name;
    const char* stored;   // "" for no password
    int focus;
    std::vector<Step> steps;
};
// GoogleTest finds this function by its name and prints the parameter with it; otherwise a failure
// would show the raw bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class ChangePasswordStates : public ChangePassword, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ChangePasswordStates, FollowTheFieldsAsTheyAreTypedAndEmptied) {
    const ModeCase& c = GetParam();
    change_ = Open(WithPassword(c.stored));
    EXPECT_EQ(FocusedControl(), c.focus);
    for (const Step& step : c.steps) {
        SCOPED_TRACE(std::string("after \"") + step.keys + "\"");
        // Backspace has to go in as a key press and the rest as text, so the string is sent one
        // character at a time. The state is checked once, after the last of them.
        for (const char* k = step.keys; *k; ++k) {
            if (*k == '\b')
                driver_.KeyPress(VK_BACK);
            else
                driver_.Type(std::string(1, *k));
        }
        EXPECT_EQ(ControlEnabled(change_, ID_OLD_PASSWORD), step.expected.oldField);
        EXPECT_EQ(ControlEnabled(change_, ID_OLD_PASSWORD_LABEL), step.expected.oldField);
        for (int id : {ID_NEW_PASSWORD, ID_NEW_PASSWORD_LABEL, ID_RETYPE_PASSWORD, ID_RETYPE_PASSWORD_LABEL})
            EXPECT_EQ(ControlEnabled(change_, id), step.expected.newFields) << "control " << id;
        EXPECT_EQ(ControlEnabled(change_, IDOK), step.expected.ok);
        EXPECT_EQ(DefaultButton(change_), step.expected.defaultButton);
        EXPECT_EQ(FocusedControl(), c.focus) << "typing keeps the focus";
    }
}

// With a password set, OK stays enabled and default throughout, and the new fields are open only
// while the old one holds text. Without one the old field stays closed and OK follows the new
// field: when that is empty, OK is grey and Cancel becomes the default.
INSTANTIATE_TEST_SUITE_P(
    Modes, ChangePasswordStates,
    ::testing::Values(ModeCase{"PasswordSet",
                               kAbcStored,
                               ID_OLD_PASSWORD,
                               {{"", {true, false, true, IDOK}},
                                {"x", {true, true, true, IDOK}},
                                {"y", {true, true, true, IDOK}},
                                {"\b\b", {true, false, true, IDOK}}}},
                      ModeCase{"NoPassword",
                               "",
                               ID_NEW_PASSWORD,
                               {{"", {false, true, false, IDCANCEL}},
                                {"x", {false, true, true, IDOK}},
                                {"\b", {false, true, false, IDCANCEL}},
                                {"z", {false, true, true, IDOK}}}}),
    korvane_test::CaseName());

// With nothing typed OK is grey, so Enter presses Cancel, the default button. Reading "" and not
// "(none)" shows that the key is still in the file.
TEST_F(ChangePassword, WithNoPasswordEnterActsAsCancel) {
    change_ = Open(WithPassword(""));
    driver_.KeyPress(VK_RETURN);
    EXPECT_FALSE(IsWindow(change_));
    EXPECT_EQ(Stored(), "");
}

// The two new entries agree, so the old password, "abd" for "abc", is what OK refuses here.
TEST_F(ChangePassword, AWrongOldPasswordClearsAllThreeFields) {
    change_ = Open(WithPassword(kAbcStored));
    driver_.Type("abd");
    driver_.KeyPress(VK_TAB);
    driver_.Type("new");
    driver_.KeyPress(VK_TAB);
    driver_.Type("new");
    driver_.KeyPress(VK_RETURN);
    ExpectMessageBox(kBadOld, "Change Password");
    ASSERT_TRUE(IsWindow(change_)) << "the dialog stays open";
    for (int id : {ID_OLD_PASSWORD, ID_NEW_PASSWORD, ID_RETYPE_PASSWORD}) EXPECT_EQ(ControlText(change_, id), "");
    // Emptying the old field last closed the new ones again.
    EXPECT_FALSE(ControlEnabled(change_, ID_NEW_PASSWORD));
    EXPECT_FALSE(ControlEnabled(change_, ID_RETYPE_PASSWORD));
    EXPECT_EQ(FocusedControl(), ID_OLD_PASSWORD);
    EXPECT_EQ(Stored(), kAbcStored);
}

// OK is enabled while the old field is empty, so Enter does reach the check, and leaving the field
// blank must not get past it.
TEST_F(ChangePassword, AnEmptyOldPasswordIsWrongToo) {
    change_ = Open(WithPassword(kAbcStored));
    driver_.KeyPress(VK_RETURN);
    ExpectMessageBox(kBadOld, "Change Password");
    EXPECT_EQ(Stored(), kAbcStored);
}

// "ABC" is accepted because encoding upper-cases first, which leaves "one" against "two" as the
// reason for the refusal. The old text stays, so only the new entries have to be typed again.
TEST_F(ChangePassword, AMismatchClearsOnlyTheTwoNewFields) {
    change_ = Open(WithPassword(kAbcStored));
    driver_.Type("ABC");   // the old password in another case
    driver_.KeyPress(VK_TAB);
    driver_.Type("one");
    driver_.KeyPress(VK_TAB);
    driver_.Type("two");
    driver_.KeyPress(VK_RETURN);
    ExpectMessageBox(kMismatch, "Change Password");
    EXPECT_EQ(ControlText(change_, ID_OLD_PASSWORD), "ABC");
    EXPECT_EQ(ControlText(change_, ID_NEW_PASSWORD), "");
    EXPECT_EQ(ControlText(change_, ID_RETYPE_PASSWORD), "");
    EXPECT_TRUE(ControlEnabled(change_, ID_NEW_PASSWORD)) << "the old field still holds text";
    EXPECT_EQ(FocusedControl(), ID_NEW_PASSWORD);
    EXPECT_EQ(Stored(), kAbcStored);
}

// Clearing the new field has the same effect as emptying it by hand: the dialog is back in the
// state it opened in.
TEST_F(ChangePassword, AMismatchWithNoPasswordGreysOkAgain) {
    change_ = Open(WithPassword(""));
    driver_.Type("one");
    driver_.KeyPress(VK_TAB);
    driver_.Type("two");
    driver_.KeyPress(VK_RETURN);
    ExpectMessageBox(kMismatch, "Change Password");
    EXPECT_FALSE(ControlEnabled(change_, IDOK));
    EXPECT_EQ(DefaultButton(change_), IDCANCEL);
    EXPECT_EQ(FocusedControl(), ID_NEW_PASSWORD);
}

// The two entries differ in case but share one encoded form, "*(C", so they count as equal. The
// search for "abc" covers the whole file, not just the Password line.
TEST_F(ChangePassword, TheNewPasswordIsStoredEncodedWhateverTheCaseOfTheCopy) {
    change_ = Open(WithPassword(""));
    driver_.Type("abc");
    driver_.KeyPress(VK_TAB);
    driver_.Type("ABC");
    driver_.KeyPress(VK_RETURN);
    EXPECT_FALSE(IsWindow(change_));
    EXPECT_EQ(Stored(), kAbcStored);
    EXPECT_EQ(ReadControlIni(driver_).find("abc"), std::string::npos) << "never in clear";
    EXPECT_NE(ReadControlIni(driver_).find("PWProtected=1"), std::string::npos) << "the switch is left alone";
}

// Both new fields are left empty and therefore agree, so OK writes an empty value. The key itself
// stays, or Stored() would give "(none)".
TEST_F(ChangePassword, AnEmptyNewPasswordRemovesThePassword) {
    change_ = Open(WithPassword(kAbcStored));
    driver_.Type("aBc");
    driver_.KeyPress(VK_RETURN);
    EXPECT_FALSE(IsWindow(change_));
    EXPECT_EQ(Stored(), "");

    // The dialog next opens with no password.
    PressAlt(driver_, 'S');
    change_ = ActiveDialogCaptioned("Change Password");
    EXPECT_FALSE(ControlEnabled(change_, ID_OLD_PASSWORD));
    EXPECT_EQ(FocusedControl(), ID_NEW_PASSWORD);
}

TEST_F(ChangePassword, EveryFieldTakesTwentyCharactersAndTheStoredFormKeepsThem) {
    const std::string typed = "abcdefghijklmnopqrstuvwxy";   // 25
    change_ = Open(WithPassword(kAbcStored));
    driver_.Type("abc" + typed);
    // The field takes 20 characters: "abc" uses three, which leaves room for the first 17 of the
    // 25 letters.
    EXPECT_EQ(ControlText(change_, ID_OLD_PASSWORD), "abc" + typed.substr(0, 17));
    // Twenty Backspaces empty the full field, so that the correct old password can be typed from
    // the start.
    for (int i = 0; i < 20; ++i) driver_.KeyPress(VK_BACK);
    driver_.Type("abc");
    driver_.KeyPress(VK_TAB);
    driver_.Type(typed);
    EXPECT_EQ(ControlText(change_, ID_NEW_PASSWORD), typed.substr(0, 20));
    driver_.KeyPress(VK_TAB);
    driver_.Type(typed);
    EXPECT_EQ(ControlText(change_, ID_RETYPE_PASSWORD), typed.substr(0, 20));
    driver_.KeyPress(VK_RETURN);
    EXPECT_FALSE(IsWindow(change_));
    // Encoding keeps the length, so 20 accepted characters give 20 stored ones. The next check
    // pins down which: "abcdefghijklmnopqrst".
    EXPECT_EQ(Stored().size(), 20u);
    EXPECT_EQ(Stored(), Encoded(typed.substr(0, 20)));
}

// The file holds 23 characters, the 20 encoded ones and "XYZ", so the typed password can match
// only if that tail is dropped. The new fields are left empty, and the accepted OK then removes
// the password.
TEST_F(ChangePassword, AStoredValueIsReadAsItsFirstTwentyCharacters) {
    const std::string password = "twentycharacterslong";
    ASSERT_EQ(password.size(), 20u);
    change_ = Open(WithPassword(Encoded(password) + "XYZ"));
    driver_.Type(password);
    driver_.KeyPress(VK_RETURN);
    EXPECT_FALSE(IsWindow(change_)) << "the old password was accepted";
    EXPECT_EQ(Stored(), "");
}

// Comparing the whole file catches a change to any line, not just to the password. The first
// Escape closes this dialog, the second the configuration dialog, which ends the run.
TEST_F(ChangePassword, CancelWritesNothingEvenAfterFailedAttempts) {
    const std::string before = WithPassword(kAbcStored);
    change_ = Open(before);
    driver_.Type("bad");
    driver_.KeyPress(VK_RETURN);
    ExpectMessageBox(kBadOld, "Change Password");
    driver_.KeyPress(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(change_));
    EXPECT_EQ(ReadControlIni(driver_), before);
    driver_.KeyPress(VK_ESCAPE);
    ASSERT_TRUE(driver_.Finished());
    EXPECT_EQ(ReadControlIni(driver_), before) << "and Cancel of the configuration dialog writes nothing";
}

// While the dialog is open, storedPassword holds the encoded value. The loop goes over the whole
// array, because a zero in the first place alone would leave the rest readable.
TEST_F(ChangePassword, TheStoredValueIsNotKeptOnceTheDialogHasEnded) {
    change_ = Open(WithPassword(kAbcStored));
    EXPECT_STREQ(storedPassword, kAbcStored);
    driver_.KeyPress(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(change_));
    for (char c : storedPassword) EXPECT_EQ(c, 0);
}

class ChangePasswordHelp : public ChangePassword, public ::testing::WithParamInterface<bool> {};

TEST_P(ChangePasswordHelp, OpensTheHelpFileAndClosesItWhenTheDialogEnds) {
    const bool byKey = GetParam();
    std::filesystem::copy_file(std::string(KORVANE_SOURCE_DIR) + "/resources/help/control.hlp",
                               driver_.WindowsDirectory() + "/control.hlp");
    change_ = Open(WithPassword(""));
    // FaultQueries serves here as a counter of WinHelp calls, so the later checks are made
    // relative to this starting value.
    const int callsBefore = driver_.FaultQueries("WinHelp");
    if (byKey)
        driver_.KeyPress(VK_F1);
    else
        ClickControl(driver_, change_, ID_PASSWORD_HELP);
    EXPECT_EQ(driver_.FaultQueries("WinHelp"), callsBefore + 1);
    EXPECT_NE(helpOpened, 0);
    const HWND help = GetActiveWindow();
    EXPECT_EQ(WindowText(help), "Help - The screen-saver password");
    EXPECT_TRUE(IsWindow(change_)) << "the dialog stays open";

    // The help window is in front (and over the buttons): Cancel as the
    // dialog manager sends it.
    PostMessage(change_, WM_COMMAND, IDCANCEL, 0);
    // PostMessage only queues the command; the dialog handles it while Idle runs.
    driver_.Idle();
    EXPECT_FALSE(IsWindow(change_));
    EXPECT_EQ(driver_.FaultQueries("WinHelp"), callsBefore + 2) << "HELP_QUIT";
    EXPECT_FALSE(IsWindow(help));

    // A later opening without help asked for still closes it at its end.
    PressAlt(driver_, 'S');
    change_ = ActiveDialogCaptioned("Change Password");
    driver_.KeyPress(VK_ESCAPE);
    // This dialog opened no help and the count still rises by one: help opened earlier in the run
    // is enough for the quit to be sent.
    EXPECT_EQ(driver_.FaultQueries("WinHelp"), callsBefore + 3);
}

INSTANTIATE_TEST_SUITE_P(HelpButtonAndFOne, ChangePasswordHelp, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return std::string(p.param ? "F1" : "Button"); });

TEST_F(ChangePassword, WhenHelpCannotStartTheBoxSaysSoAndNoQuitFollows) {
    change_ = Open(WithPassword(""));
    driver_.InjectFault(Fault{"WinHelp", ""});
    driver_.KeyPress(VK_F1);
    ExpectMessageBox(kNoHelp, "Korvane");
    EXPECT_EQ(helpOpened, 0);
    EXPECT_TRUE(IsWindow(change_));
    // Taken after the failed attempt, so that call is already counted and Escape must add nothing.
    const int calls = driver_.FaultQueries("WinHelp");
    driver_.KeyPress(VK_ESCAPE);
    EXPECT_EQ(driver_.FaultQueries("WinHelp"), calls) << "no HELP_QUIT without help";
}

// What the help calls carry, seen through what help does with them: the
// topic asked for must be the one of context 9000 (a file holding only
// another topic does not open, as it would for the contents), the file is
// control.hlp (a fault for that name alone stops both calls), and the quit
// names the same file.
TEST_F(ChangePassword, HelpIsAskedForTheContextOfThePasswordTopicInControlHlp) {
    // The refused topic comes first: helpOpened must still be zero for it, and once the second
    // case succeeds the help window is in front and would take the next F1.
    const struct {
        const char* name;
        const char* topic;
        bool opens;
    } cases[] = {
        {"another topic only", "TOPIC 9001 Something else\nText.\n", false},
        {"the password topic", "TOPIC 9000 Passwords\nText.\n", true},
    };
    change_ = Open(WithPassword(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream is closed at the end of this statement, so the new text is in the
        // file before F1 is pressed.
        std::ofstream(driver_.WindowsDirectory() + "/control.hlp") << "WIN16HELP 1\n\n" << c.topic;
        driver_.KeyPress(VK_F1);
        EXPECT_EQ(helpOpened != 0, c.opens);
        if (!c.opens) ExpectMessageBox(kNoHelp, "Korvane");
    }
    const HWND help = GetActiveWindow();
    ASSERT_NE(help, change_);
    // The quit, refused for control.hlp alone, leaves the window open.
    driver_.InjectFault(Fault{"WinHelp", "control.hlp", 1});
    // A refused call is counted too, so the count shows that the quit was sent and the surviving
    // window shows that the fault matched its file name.
    const int calls = driver_.FaultQueries("WinHelp");
    PostMessage(change_, WM_COMMAND, IDCANCEL, 0);
    driver_.Idle();
    EXPECT_FALSE(IsWindow(change_));
    EXPECT_EQ(driver_.FaultQueries("WinHelp"), calls + 1) << "one quit was sent";
    EXPECT_TRUE(IsWindow(help)) << "the quit named control.hlp";
}

// Checks that a fault is matched by file name, which the test above relies on.
TEST_F(ChangePassword, AFaultForControlHlpAloneStopsTheHelpCall) {
    std::filesystem::copy_file(std::string(KORVANE_SOURCE_DIR) + "/resources/help/control.hlp",
                               driver_.WindowsDirectory() + "/control.hlp");
    change_ = Open(WithPassword(""));
    driver_.InjectFault(Fault{"WinHelp", "control.hlp", 1});
    driver_.KeyPress(VK_F1);
    ExpectMessageBox(kNoHelp, "Korvane");
    driver_.InjectFault(Fault{"WinHelp", "other.hlp"});
    driver_.KeyPress(VK_F1);
    EXPECT_NE(helpOpened, 0) << "a fault for another file does not touch it";
}

// The driver is new, so the count can be compared with zero directly.
TEST_F(ChangePassword, WithoutHelpAskedForNoQuitIsSent) {
    change_ = Open(WithPassword(""));
    driver_.KeyPress(VK_ESCAPE);
    EXPECT_EQ(driver_.FaultQueries("WinHelp"), 0);
}

}  // namespace
