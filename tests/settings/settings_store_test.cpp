// The string buffers, the two switches and how they are written, on the
// platform brought up headless without running the module.
#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <string>
#include <vector>

#include "test_support/module_support/res_file.h"
#include "test_support/module_support/saver_driver.h"
#include "resource_ids.h"
#include "settings/settings_store.h"
#include "shell/saver_shell.h"

namespace {

using korvane_test::ReadControlIni;
using korvane_test::WriteControlIni;
using win16::headless::Driver;

// The platform up around `image`, with the instance and section that start-up would set.
std::unique_ptr<Driver> BringUp(const win16::ModuleImage& image) {
    // The platform has to be up before the next two lines, since both ask it for something. The
    // caller owns the returned driver and must hold it for as long as it uses the platform.
    auto driver = korvane_test::StartDirect(image);
    saverInstance = win16::ModuleInstance();
    LoadString(saverInstance, STR_SETTINGS_SECTION, saverSection, SAVER_SECTION_BYTES);
    return driver;
}

// Holds the driver as a member, so the platform stays up through the whole test body and goes down
// with the fixture. SetUp leaves the other texts unloaded: a test that needs the file name or the
// protection key calls LoadSaverStrings itself first.
class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override { driver_ = BringUp(korvane::ModuleImage()); }
    std::unique_ptr<Driver> driver_;
};

TEST_F(SettingsStore, LoadsEveryTextIntoItsBuffer) {
    LoadSaverStrings();
    EXPECT_STREQ(pwProtectedKey, "PWProtected");
    EXPECT_STREQ(iniFile, "control.ini");
    EXPECT_STREQ(passwordSection, "ScreenSaver");
    EXPECT_STREQ(passwordKey, "Password");
    EXPECT_STREQ(passwordMismatchText,
                 "The values for New Password and Retype New Password do not match.\n\nTry again.");
    EXPECT_STREQ(changePasswordCaption, "Change Password");
    EXPECT_STREQ(badOldPasswordText,
                 "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try "
                 "again.");
    // BringUp had already filled this buffer, so the check shows that it still holds the section
    // name after LoadSaverStrings has run.
    EXPECT_STREQ(saverSection, "ScreenSaver.Zadivor");
    EXPECT_STREQ(noHelpMemoryText,
                 "Not enough memory to start Help.\n\nQuit one or more applications to increase available "
                 "memory, and then try again.");
    EXPECT_STREQ(helpFile, "control.hlp");
    EXPECT_STREQ(settingsUnreadableText, "The saved settings could not be read.");
    EXPECT_STREQ(settingsNotSavedText,
                 "The settings could not be saved in control.ini.\n\nMake sure the file is not read-only and the "
                 "disk is not full, and then try again.");
    EXPECT_STREQ(passwordNotSavedText,
                 "The password could not be saved in control.ini.\n\nMake sure the file is not read-only and the "
                 "disk is not full, and then try again.");
}

// Checks the title before and after both loading steps, which shows that neither the string table
// nor control.ini replaces it.
TEST_F(SettingsStore, TheTitleIsFixed) {
    EXPECT_EQ(sizeof saverTitle, 40u);
    EXPECT_STREQ(saverTitle, "Korvane");
    LoadSaverStrings();
    ReadSaverSettings();
    EXPECT_STREQ(saverTitle, "Korvane");
}

// A plain TEST instead of the fixture, because the string table must be swapped in the image
// before the platform starts on it.
TEST(SettingsStrings, TextsLongerThanTheirBuffersAreCutToFit) {
    // A string table whose every text is longer than any buffer.
    std::map<uint16_t, std::string> longTexts;
    // 300 characters exceed the largest buffer, 255 bytes. The letter follows from the id, so
    // neighbouring ids get different letters: an id of 27 would give 27 % 26 = 1, a 'b'. Letters
    // repeat only after 26 ids.
    for (uint16_t id = STR_PW_PROTECTED_KEY; id <= STR_PASSWORD_NOT_SAVED; ++id) longTexts[id] = std::string(300, 'a' + id % 26);
    // Declared before the image and the driver, so it is destroyed after both and the bytes
    // outlast the platform that runs on them.
    const std::vector<uint8_t> resources =
        korvane_test::WithStringTable(korvane::ModuleImage().resources, longTexts);
    win16::ModuleImage image = korvane::ModuleImage();
    image.resources = resources;
    auto driver = BringUp(image);

    LoadSaverStrings();
    const struct {
        const char* name;
        const char* buffer;
        int bytes;
    } buffers[] = {
        {"pwProtectedKey", pwProtectedKey, PW_PROTECTED_KEY_BYTES},
        {"iniFile", iniFile, INI_FILE_BYTES},
        {"passwordSection", passwordSection, PASSWORD_SECTION_BYTES},
        {"passwordKey", passwordKey, PASSWORD_KEY_BYTES},
        {"passwordMismatchText", passwordMismatchText, PASSWORD_MISMATCH_BYTES},
        {"changePasswordCaption", changePasswordCaption, CHANGE_PASSWORD_CAPTION_BYTES},
        {"badOldPasswordText", badOldPasswordText, BAD_OLD_PASSWORD_BYTES},
        {"noHelpMemoryText", noHelpMemoryText, NO_HELP_MEMORY_BYTES},
        {"helpFile", helpFile, HELP_FILE_BYTES},
        {"settingsUnreadableText", settingsUnreadableText, SETTINGS_UNREADABLE_BYTES},
        {"settingsNotSavedText", settingsNotSavedText, SETTINGS_NOT_SAVED_BYTES},
        {"passwordNotSavedText", passwordNotSavedText, PASSWORD_NOT_SAVED_BYTES},
    };
    // Sizes in the same order as the rows above, written as plain numbers so that a changed size
    // constant fails here. A new row needs its number at the same position.
    const int expectedBytes[] = {22, 13, 22, 16, 255, 30, 255, 255, 13, 80, 255, 255};
    for (size_t i = 0; i < std::size(buffers); ++i) {
        SCOPED_TRACE(buffers[i].name);
        EXPECT_EQ(buffers[i].bytes, expectedBytes[i]);
        // A cut text fills its buffer up to the terminating zero: 22 bytes hold 21 characters. A
        // shorter length would mean lost text, a longer one a write past the end.
        EXPECT_EQ(lstrlen(buffers[i].buffer), buffers[i].bytes - 1);
    }
    // Each buffer holds its own text, not a neighbour's.
    EXPECT_EQ(pwProtectedKey[0], char('a' + STR_PW_PROTECTED_KEY % 26));
    EXPECT_EQ(noHelpMemoryText[0], char('a' + STR_NO_HELP_MEMORY % 26));
    EXPECT_EQ(helpFile[0], char('a' + STR_HELP_FILE % 26));
    EXPECT_EQ(passwordNotSavedText[0], char('a' + STR_PASSWORD_NOT_SAVED % 26));
}

TEST_F(SettingsStore, WithoutAFileSoundIsOnAndProtectionOff) {
    LoadSaverStrings();
    // 99 is neither expected result, so the test passes only if ReadSaverSettings really assigns
    // both switches, even with no file to read.
    soundOn = 99;
    pwProtected = 99;
    ReadSaverSettings();
    EXPECT_EQ(soundOn, 1);
    EXPECT_EQ(pwProtected, 0);
}

struct SwitchCase {
    const char* name;
    const char* controlIni;
    WORD sound;
    WORD protection;
};
// Googletest finds this overload through the type's namespace and prints the case name in failures
// in place of the struct's raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because SettingsStore already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class SettingsSwitches : public SettingsStore, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitches, ReadTheValuesOfTheSaversSection) {
    const SwitchCase& c = GetParam();
    // The file is written before the switches are read. LoadSaverStrings must also come before
    // ReadSaverSettings, as it supplies the file name and the protection key.
    WriteControlIni(*driver_, c.controlIni);
    LoadSaverStrings();
    ReadSaverSettings();
    EXPECT_EQ(soundOn, c.sound);
    EXPECT_EQ(pwProtected, c.protection);
}

// A missing key gives the default, sound 1 and protection 0, but a key whose text is no number
// gives 0: "Sound=off" reads as 0, not 1. Sections don't run into each other, so Sound=0 under
// [ScreenSaver] leaves the saver's sound at 1. Section and key names match in any case.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsSwitches,
    ::testing::Values(
        SwitchCase{"BothOff", "[ScreenSaver.Zadivor]\nSound=0\nPWProtected=0\n", 0, 0},
        SwitchCase{"BothOn", "[ScreenSaver.Zadivor]\r\nSound=1\r\nPWProtected=1\r\n", 1, 1},
        SwitchCase{"AnyValueIsKept", "[ScreenSaver.Zadivor]\nSound=7\nPWProtected=2\n", 7, 2},
        SwitchCase{"LargestValue", "[ScreenSaver.Zadivor]\nSound=65535\n", 65535, 0},
        SwitchCase{"EmptySectionGivesDefaults", "[ScreenSaver.Zadivor]\n[ScreenSaver]\nSound=0\n", 1, 0},
        SwitchCase{"OnlyProtection", "[screensaver.zadivor]\npwprotected=3\n", 1, 3},
        SwitchCase{"NotANumber", "[ScreenSaver.Zadivor]\nSound=off\nPWProtected=yes\n", 0, 0}),
    korvane_test::CaseName());

TEST_F(SettingsStore, WritesValuesAsUnsignedDecimalText) {
    LoadSaverStrings();
    const struct {
        WORD value;
        const char* text;
    } cases[] = {{0, "0"}, {1, "1"}, {10, "10"}, {32768, "32768"}, {65535, "65535"}};
    // The last two values have the top bit of a WORD set; written as signed 16-bit numbers they
    // would come out as -32768 and -1. Each pass overwrites the same key.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteSaverSetting(saverSection, SOUND_KEY, c.value);
        char read[SETTING_TEXT_BYTES] = "";
        // The fallback text matches none of the cases, so a key that was not written can't pass
        // for a value.
        GetPrivateProfileString(saverSection, SOUND_KEY, "missing", read, sizeof read, iniFile);
        EXPECT_STREQ(read, c.text);
        // Looks at the file itself, not only at what the profile call returns. This search alone
        // would accept "Sound=10" for "Sound=1"; the exact comparison above rules that out.
        EXPECT_NE(ReadControlIni(*driver_).find(std::string("Sound=") + c.text), std::string::npos);
    }
}

TEST_F(SettingsStore, WrittenSwitchesReadBack) {
    LoadSaverStrings();
    // Both values are the opposite of the defaults, so reading them back proves they came from the
    // file.
    WriteSaverSetting(saverSection, SOUND_KEY, 0);
    WriteSaverSetting(saverSection, pwProtectedKey, 1);
    ReadSaverSettings();
    EXPECT_EQ(soundOn, 0);
    EXPECT_EQ(pwProtected, 1);
    const std::string file = ReadControlIni(*driver_);
    EXPECT_NE(file.find("[ScreenSaver.Zadivor]"), std::string::npos) << file;
    // The keys stand in the file in the order they were written, sound first.
    EXPECT_LT(file.find("Sound=0"), file.find("PWProtected=1")) << file;
}

}  // namespace
