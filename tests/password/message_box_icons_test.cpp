// Which stock icon each of the module's message boxes shows: the stop sign
// for every refusal and failure, none for the two notes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support/module_support/dialog_session.h"
#include "test_support/module_support/saver_driver.h"
#include "resource_ids.h"
#include "shell/saver_shell.h"

namespace {

using korvane_test::PressAlt;
using korvane_test::ScreenOptions;
using korvane_test::WriteControlIni;
using win16::headless::Driver;

// A message box keeps its text and its icon in these controls; a box
// without an icon has no icon control.
constexpr int kMessageTextId = 0xFFFF;
constexpr int kMessageIconId = 0xFFF0;

// The icon of the message box in front, which must say `opening`.
HICON IconOfActiveBox(const std::string& opening) {
    HWND box = GetActiveWindow();
    EXPECT_EQ(korvane_test::WindowText(GetDlgItem(box, kMessageTextId)).rfind(opening, 0), 0u)
        << "no box saying \"" << opening << "\" in front";
    HWND icon = GetDlgItem(box, kMessageIconId);
    return icon ? static_cast<HICON>(SendMessage(icon, STM_GETICON, 0, 0)) : 0;
}

TEST(MessageBoxIcons, TheRefusalsShowTheStopSignAndTheNotesNone) {
    Driver driver(ScreenOptions(640, 480));
    WriteControlIni(driver, "[ScreenSaver.Zadivor]\nPWProtected=1\n[ScreenSaver]\nPassword=*(C\n");
    driver.Start(korvane::ModuleImage(), "/c");
    const HICON stop = LoadIcon(0, IDI_HAND);
    ASSERT_NE(stop, 0);

    driver.KeyPress(VK_F1);
    EXPECT_EQ(IconOfActiveBox("Insert your call"), 0) << "F1 in the configuration dialog";
    driver.KeyPress(VK_RETURN);

    PressAlt(driver, 'S');
    driver.Type("abc");
    driver.KeyPress(VK_TAB);
    driver.Type("one");
    driver.KeyPress(VK_TAB);
    driver.Type("two");
    driver.KeyPress(VK_RETURN);
    EXPECT_EQ(IconOfActiveBox("The values for New Password"), stop) << "new passwords differ";
    driver.KeyPress(VK_RETURN);

    SetFocus(GetDlgItem(GetActiveWindow(), ID_OLD_PASSWORD));
    driver.KeyPress(VK_BACK);
    driver.KeyPress(VK_RETURN);
    EXPECT_EQ(IconOfActiveBox("The value for Old Password"), stop) << "the old password is wrong";
    driver.KeyPress(VK_RETURN);

    driver.InjectFault(win16::headless::Fault{"WinHelp", ""});
    driver.KeyPress(VK_F1);
    EXPECT_EQ(IconOfActiveBox("Not enough memory"), 0) << "help cannot start";
    driver.KeyPress(VK_RETURN);

    driver.KeyPress(VK_ESCAPE);
    while (!driver.Finished()) driver.KeyPress(VK_ESCAPE);
}

TEST(MessageBoxIcons, TheBoxesOfFailedWritesShowTheStopSign) {
    // A control.ini that takes no writes, without a password yet.
    Driver unwritable(ScreenOptions(640, 480));
    WriteControlIni(unwritable, "[ScreenSaver.Zadivor]\nPWProtected=1\n");
    unwritable.Start(korvane::ModuleImage(), "/c");
    const HICON stop = LoadIcon(0, IDI_HAND);
    unwritable.InjectFault(win16::headless::Fault{"WritePrivateProfileString", ""});
    unwritable.KeyPress(VK_RETURN);
    EXPECT_EQ(IconOfActiveBox("The settings could not be saved"), stop) << "the settings cannot be saved";
    unwritable.KeyPress(VK_RETURN);
    PressAlt(unwritable, 'S');
    unwritable.Type("abc");
    unwritable.KeyPress(VK_TAB);
    unwritable.Type("abc");
    unwritable.KeyPress(VK_RETURN);
    EXPECT_EQ(IconOfActiveBox("The password could not be saved"), stop) << "the password cannot be saved";
    unwritable.KeyPress(VK_RETURN);
    while (!unwritable.Finished()) unwritable.KeyPress(VK_ESCAPE);
}

}  // namespace
