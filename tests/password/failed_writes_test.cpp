// A switch or password that cannot be written to control.ini is told to the
// user in a stop box captioned as its dialog; the dialog stays open and
// nothing changes on disk. Once the cause is gone, the same OK writes. The
// causes work as root too: fault injection, the read-only attribute (the
// owner's write bit), a link to a device that takes nothing, a file-size
// limit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "test_support/module_support/dialog_session.h"
#include "test_support/module_support/saver_driver.h"
#include "password/password.h"
#include "resource_ids.h"
#include "settings/settings_store.h"

namespace {

namespace fs = std::filesystem;

using korvane_test::ActiveDialogCaptioned;
using korvane_test::ClickControl;
using korvane_test::ControlIniPath;
using korvane_test::ControlText;
using korvane_test::HasChildText;
using korvane_test::PressAlt;
using korvane_test::ReadControlIni;
using korvane_test::ScreenOptions;
using korvane_test::WindowText;
using korvane_test::WriteControlIni;
using win16::headless::Driver;
using win16::headless::Fault;

const char* kSettingsNotSaved =
    "The settings could not be saved in control.ini.\n\nMake sure the file is not read-only and the disk is not "
    "full, and then try again.";
const char* kPasswordNotSaved =
    "The password could not be saved in control.ini.\n\nMake sure the file is not read-only and the disk is not "
    "full, and then try again.";

// Protection on, no password, sound off.
const std::string kBefore = "[ScreenSaver.Zadivor]\nSound=0\nPWProtected=1\n[ScreenSaver]\nPassword=\n";

// The two halves are a pair. After `make` no save can succeed, and `remove` must put back both the
// file and the ability to write it, because the tests then read control.ini and press OK a second
// time.
struct Cause {
    const char* name;
    std::function<void(Driver&)> make;
    std::function<void(Driver&)> remove;
};
void PrintTo(const Cause& c, std::ostream* os) { *os << c.name; }

// Lowers the soft limit only. The hard limit stays infinite, so a later call with RLIM_INFINITY
// can raise the soft one again without privileges. The limit holds for the whole process, not just
// for control.ini.
void SetFileSizeLimit(rlim_t bytes) {
    const rlimit limit{bytes, RLIM_INFINITY};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

const Cause kWriteFails{"WriteFails", [](Driver& d) { d.InjectFault(Fault{"WritePrivateProfileString", ""}); },
                        [](Driver& d) { d.ClearFaults(); }};
// Only the second switch fails: the first is put back.
const Cause kSecondSwitchFails{"SecondSwitchFails",
                               [](Driver& d) { d.InjectFault(Fault{"WritePrivateProfileString", "PWProtected"}); },
                               [](Driver& d) { d.ClearFaults(); }};
// The suites below pick these by index, so an entry added here runs only once it is listed there
// as well.
const Cause kFileCauses[] = {
    {"ReadOnlyFile", [](Driver& d) { fs::permissions(ControlIniPath(d), fs::perms::owner_read); },
     [](Driver& d) { fs::permissions(ControlIniPath(d), fs::perms::owner_read | fs::perms::owner_write); }},
    {"LinkToAFullDevice",
     [](Driver& d) {
         // The rename comes first because a symlink cannot be created where a file already stands.
         // Opening the link succeeds and the write then fails as on a full disk, while the real
         // file waits under the other name.
         fs::rename(ControlIniPath(d), ControlIniPath(d) + ".kept");
         fs::create_symlink("/dev/full", ControlIniPath(d));
     },
     [](Driver& d) {
         // Takes away the link, not the device it points to.
         fs::remove(ControlIniPath(d));
         fs::rename(ControlIniPath(d) + ".kept", ControlIniPath(d));
     }},
    {"FileSizeLimit",
     [](Driver&) {
         // By default this signal kills the process that writes past the limit. Ignored, it lets
         // the write return an error that the module can report.
         std::signal(SIGXFSZ, SIG_IGN);
         // Sixteen bytes are fewer than the 21 of "[ScreenSaver.Zadivor]", so a rewrite of the
         // file cannot even finish its first line.
         SetFileSizeLimit(16);
     },
     [](Driver&) { SetFileSizeLimit(RLIM_INFINITY); }},
};

// Each test opens its dialog, makes its changes, calls the cause's `make`, presses OK, checks the
// stop box and then calls ExpectUnchanged(), which also lifts the cause for the second OK.
class FailedWrite : public ::testing::TestWithParam<Cause> {
protected:
    // Has to run before the cause is made, since it writes control.ini itself.
    HWND OpenConfigure() {
        WriteControlIni(driver_, kBefore);
        driver_.Start(korvane::ModuleImage(), "/c");
        return ActiveDialogCaptioned("Korvane");
    }
    // The stop box that must be up over `dialog`: checked, then dismissed.
    void ExpectStopBox(HWND dialog, const char* text, const char* caption) {
        const HWND box = GetActiveWindow();
        // A failed ASSERT leaves only this helper. The test goes on to ExpectUnchanged(), so a
        // file-size limit or a moved file does not outlast it.
        ASSERT_NE(box, dialog) << "no message box";
        EXPECT_EQ(WindowText(box), caption);
        EXPECT_TRUE(HasChildText(box, text));
        EXPECT_TRUE(HasIcon(box)) << "a stop icon";
        driver_.KeyPress(VK_RETURN);
        EXPECT_FALSE(IsWindow(box));
        EXPECT_EQ(GetActiveWindow(), dialog) << "the dialog stays open";
    }
    // True for any icon in any direct child; it does not tell one stock icon from another.
    static bool HasIcon(HWND box) {
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (SendMessage(child, STM_GETICON, 0, 0)) return true;
        return false;
    }
    // The cause goes before the file is read: with the link in place, the path leads to the device
    // and not to the text. For the second-switch cause this comparison also proves that Sound,
    // already written as 1, went back to 0.
    void ExpectUnchanged() {
        GetParam().remove(driver_);
        EXPECT_EQ(ReadControlIni(driver_), kBefore);
    }
    Driver driver_{ScreenOptions(640, 480)};
};

TEST_P(FailedWrite, TheConfigurationDialogSaysSoAndStaysOpen) {
    HWND dialog = OpenConfigure();
    // The two clicks flip both switches against kBefore, Sound from 0 to 1 and PWProtected from 1
    // to 0, so each has a new value to lose.
    ClickControl(driver_, dialog, ID_SOUND_ON);
    ClickControl(driver_, dialog, ID_PW_PROTECTED);
    GetParam().make(driver_);
    ClickControl(driver_, dialog, IDOK);
    ExpectStopBox(dialog, kSettingsNotSaved, "Korvane");
    EXPECT_EQ(soundOn, 0) << "nothing changed in memory";
    EXPECT_TRUE(IsDlgButtonChecked(dialog, ID_SOUND_ON)) << "the dialog still shows the user's choice";
    ExpectUnchanged();

    // No control is clicked again: what gets written comes from the choices the dialog kept
    // through the failure.
    ClickControl(driver_, dialog, IDOK);
    ASSERT_TRUE(driver_.Finished());
    EXPECT_EQ(driver_.ExitCode(), 1);
    EXPECT_EQ(ReadControlIni(driver_), "[ScreenSaver.Zadivor]\nSound=1\nPWProtected=0\n[ScreenSaver]\nPassword=\n");
}

// A fixture of its own, so that it can be given its own causes. A fault on the PWProtected key
// would not stop a password from being written.
class FailedPasswordWrite : public FailedWrite {};

TEST_P(FailedPasswordWrite, TheChangePasswordDialogSaysSoAndStaysOpen) {
    OpenConfigure();
    PressAlt(driver_, 'S');
    HWND change = ActiveDialogCaptioned("Change Password");
    // With no password stored, typing starts in the New Password field, as the checks on both
    // fields below confirm.
    driver_.Type("abc");
    driver_.KeyPress(VK_TAB);
    driver_.Type("abc");
    GetParam().make(driver_);
    driver_.KeyPress(VK_RETURN);
    ExpectStopBox(change, kPasswordNotSaved, "Change Password");
    EXPECT_EQ(ControlText(change, ID_NEW_PASSWORD), "abc") << "the fields stay as typed";
    EXPECT_EQ(ControlText(change, ID_RETYPE_PASSWORD), "abc");
    ExpectUnchanged();

    driver_.KeyPress(VK_RETURN);
    EXPECT_FALSE(IsWindow(change));
    EXPECT_NE(ReadControlIni(driver_).find("Password=*(C\n"), std::string::npos) << "written once it can be";
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedWrite,
                         ::testing::Values(kWriteFails, kSecondSwitchFails, kFileCauses[0], kFileCauses[1],
                                           kFileCauses[2]),
                         korvane_test::CaseName());
INSTANTIATE_TEST_SUITE_P(Causes, FailedPasswordWrite,
                         ::testing::Values(kWriteFails, kFileCauses[0], kFileCauses[1], kFileCauses[2]),
                         korvane_test::CaseName());

}  // namespace
