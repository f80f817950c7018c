// A protected saver whose control.ini can no longer be read stays locked:
// the switch and the password last read hold, the prompt says the settings
// could not be read, and the password last read still ends the saver. A file
// that can be read decides, and one that says protection is off turns it off.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "test_support/module_support/dialog_session.h"
#include "test_support/module_support/saver_driver.h"
#include "password/password.h"
#include "resource_ids.h"
#include "shell/saver_shell.h"

namespace {

namespace fs = std::filesystem;

using korvane_test::ControlIniPath;
using korvane_test::ControlText;
using korvane_test::ScreenOptions;
using korvane_test::WriteControlIni;
using win16::headless::Driver;

// "abc" encoded, worked out by hand in encoding_test.cpp.
const std::string kProtectedAbc = "[ScreenSaver.Zadivor]\nPWProtected=1\nSound=0\n[ScreenSaver]\nPassword=*(C\n";
const char* kUnreadableLine = "The saved settings could not be read.";

struct Spoiler {
    const char* name;
    // Puts something that cannot be read in control.ini's place.
    std::function<void(const fs::path& ini)> spoil;
};
void PrintTo(const Spoiler& s, std::ostream* os) { *os << s.name; }

void Replace(const fs::path& ini) { fs::remove_all(ini); }

const Spoiler kSpoilers[] = {
    {"Vanished", [](const fs::path& ini) { Replace(ini); }},
    {"FolderInItsPlace",
     [](const fs::path& ini) {
         Replace(ini);
         fs::create_directory(ini);
     }},
    {"LinkToNothing",
     [](const fs::path& ini) {
         Replace(ini);
         fs::create_symlink(ini.parent_path() / "gone.ini", ini);
     }},
    {"PipeInItsPlace",
     [](const fs::path& ini) {
         Replace(ini);
         ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
     }},
    // Past the platform's 1 MiB cap, though it says protection is off.
    {"OverTheCap",
     [](const fs::path& ini) {
         std::string text = "[ScreenSaver.Zadivor]\nPWProtected=0\n[Filler]\n";
         while (text.size() <= (1u << 20)) text += "padding=" + std::string(100, 'p') + "\n";
         std::ofstream(ini, std::ios::binary | std::ios::trunc) << text;
     }},
    // What a crash leaves of a file that was being written: nothing, or zeros.
    {"Emptied", [](const fs::path& ini) { std::ofstream(ini, std::ios::binary | std::ios::trunc); }},
    {"ZeroFilled",
     [](const fs::path& ini) {
         std::ofstream(ini, std::ios::binary | std::ios::trunc) << std::string(4096, '\0');
     }},
};

class ProtectedSaver : public ::testing::Test {
protected:
    void StartProtected() {
        WriteControlIni(driver_, kProtectedAbc);
        driver_.WarpCursor({100, 100});
        driver_.Start(korvane::ModuleImage(), "/s");
        ASSERT_FALSE(driver_.Finished());
    }
    HWND Ask() {
        driver_.KeyPress(VK_SPACE);
        EXPECT_FALSE(driver_.Finished()) << "the saver ended without the password";
        const HWND prompt = GetActiveWindow();
        EXPECT_NE(prompt, saverWindow) << "no prompt";
        return prompt;
    }
    Driver driver_{ScreenOptions(640, 480)};
};

class FailClosed : public ProtectedSaver, public ::testing::WithParamInterface<Spoiler> {};

TEST_P(FailClosed, TheLastSettingsAndPasswordHold) {
    StartProtected();
    GetParam().spoil(ControlIniPath(driver_));

    HWND prompt = Ask();
    EXPECT_EQ(ControlText(prompt, ID_SETTINGS_UNREADABLE), kUnreadableLine);
    driver_.Type("abd");
    driver_.KeyPress(VK_RETURN);
    EXPECT_NE(GetActiveWindow(), prompt) << "the invalid-password box";
    driver_.Advance(1000);
    driver_.KeyPress(VK_RETURN);
    EXPECT_FALSE(driver_.Finished()) << "a wrong password is still wrong";

    // The session cannot end the locked saver either.
    EXPECT_EQ(SendMessage(saverWindow, WM_QUERYENDSESSION, 0, 0), 0);

    Ask();
    driver_.Type("abc");
    driver_.KeyPress(VK_RETURN);
    ASSERT_TRUE(driver_.Finished());
    EXPECT_EQ(driver_.ExitCode(), 0);
    korvane_test::ExpectAllReleased(driver_.FinalAccounting());
}

TEST_P(FailClosed, AtTheStartTheDefaultsApplyAsBefore) {
    // Nothing was ever seen on: the defaults, and the platform's line on
    // stderr about the file.
    WriteControlIni(driver_, kProtectedAbc);
    GetParam().spoil(ControlIniPath(driver_));
    driver_.WarpCursor({100, 100});
    driver_.Start(korvane::ModuleImage(), "/s");
    driver_.KeyPress(VK_SPACE);
    ASSERT_TRUE(driver_.Finished());
    EXPECT_EQ(driver_.ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, FailClosed, ::testing::ValuesIn(kSpoilers), korvane_test::CaseName());

class HeldProtection : public ProtectedSaver {};

TEST_F(HeldProtection, ProtectionFirstSeenAtAnAttemptHoldsToo) {
    WriteControlIni(driver_, "[ScreenSaver.Zadivor]\nPWProtected=0\n");
    driver_.WarpCursor({100, 100});
    driver_.Start(korvane::ModuleImage(), "/s");
    WriteControlIni(driver_, kProtectedAbc);
    HWND prompt = Ask();
    EXPECT_EQ(GetDlgItem(prompt, ID_SETTINGS_UNREADABLE), 0) << "the file was read: no such line";
    driver_.KeyPress(VK_ESCAPE);

    fs::remove(ControlIniPath(driver_));
    prompt = Ask();
    EXPECT_EQ(ControlText(prompt, ID_SETTINGS_UNREADABLE), kUnreadableLine);
    driver_.KeyPress(VK_ESCAPE);

    // Readable again: the line goes, and the file's new password counts.
    WriteControlIni(driver_, "[ScreenSaver.Zadivor]\nPWProtected=1\n[ScreenSaver]\nPassword=\n");
    prompt = Ask();
    EXPECT_EQ(GetDlgItem(prompt, ID_SETTINGS_UNREADABLE), 0);
    driver_.KeyPress(VK_RETURN);
    ASSERT_TRUE(driver_.Finished());
    EXPECT_EQ(driver_.ExitCode(), 0);
}

struct Readable {
    const char* name;
    const char* controlIni;
};
void PrintTo(const Readable& r, std::ostream* os) { *os << r.name; }

class ReadableFile : public ProtectedSaver, public ::testing::WithParamInterface<Readable> {};

TEST_P(ReadableFile, ThatSaysProtectionIsOffTurnsItOff) {
    StartProtected();
    WriteControlIni(driver_, GetParam().controlIni);
    EXPECT_NE(SendMessage(saverWindow, WM_QUERYENDSESSION, 0, 0), 0);
    driver_.KeyPress(VK_SPACE);
    ASSERT_TRUE(driver_.Finished());
    EXPECT_EQ(driver_.ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadableFile,
    ::testing::Values(Readable{"SwitchAtZero", "[ScreenSaver.Zadivor]\nPWProtected=0\n"},
                      Readable{"SwitchMissing", "[ScreenSaver.Zadivor]\nSound=1\n"},
                      Readable{"SectionMissing", "[Other.Saver]\nPWProtected=1\n"}),
    korvane_test::CaseName());

}  // namespace
