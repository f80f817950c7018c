// Pictures of the four dialogs and the message boxes, as a user would see
// them, saved under the build folder's pictures/ (scripts/pictures.sh copies
// them into docs/images/). Each picture must show its window drawn: text in
// it, and the button face of its buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support/module_support/dialog_session.h"
#include "test_support/module_support/pictures.h"
#include "test_support/module_support/saver_driver.h"
#include "resource_ids.h"
#include "shell/saver_shell.h"

namespace {

using korvane_test::PressAlt;
using korvane_test::ScreenOptions;
using korvane_test::ScreenRect;
using korvane_test::WriteControlIni;
using win16::headless::Driver;

// Compared for equality with what ScreenPixel returns, so a shade that is only close to these
// counts as neither.
constexpr uint32_t kButtonFace = 0xC0C0C0;
constexpr uint32_t kBlackText = 0x000000;

// Saves the screen and checks the active window's rectangle on it.
void Picture(const Driver& driver, const std::string& name) {
    // The picture is of the whole screen, but only the active window is checked, so the dialog or
    // box meant must be in front when this is called.
    const HWND window = GetActiveWindow();
    ASSERT_NE(window, 0);
    const RECT r = ScreenRect(window);
    int face = 0, text = 0;
    // Leaves out the caption and the frame, whose pixels could pass for text or button. A window
    // from top 100 to bottom 200 is scanned from row 120 to row 197.
    for (int y = r.top + 20; y < r.bottom - 2; ++y)     // below the caption
        for (int x = r.left + 2; x < r.right - 2; ++x) {
            const uint32_t p = driver.ScreenPixel(x, y);
            face += p == kButtonFace;
            text += p == kBlackText;
        }
    // The limits are low on purpose: they tell a drawn window from a blank one and do not judge
    // its layout.
    EXPECT_GT(face, 100) << name << ": no button drawn";
    EXPECT_GT(text, 50) << name << ": no text drawn";
    EXPECT_TRUE(korvane_test::SaveShownPicture(driver, name));
}

TEST(DialogPictures, ConfigureModeAndItsBoxes) {
    Driver driver(ScreenOptions(640, 480));
    WriteControlIni(driver, "[ScreenSaver.Zadivor]\nPWProtected=1\n[ScreenSaver]\nPassword=*(C\n");
    driver.Start(korvane::ModuleImage(), "/c");
    Picture(driver, "configure");
    driver.KeyPress(VK_F1);
    Picture(driver, "configure_help");
    driver.KeyPress(VK_RETURN);

    PressAlt(driver, 'S');
    driver.Type("abc");
    Picture(driver, "change_password");
    driver.KeyPress(VK_TAB);
    driver.Type("one");
    driver.KeyPress(VK_TAB);
    driver.Type("two");
    driver.KeyPress(VK_RETURN);
    Picture(driver, "change_password_mismatch");
    driver.KeyPress(VK_RETURN);
    // The mismatch box left "abc" in the old field and the focus in the new one. Going back and
    // deleting makes the old password wrong, which brings up the other box.
    SetFocus(GetDlgItem(GetActiveWindow(), ID_OLD_PASSWORD));
    driver.KeyPress(VK_BACK);
    driver.KeyPress(VK_RETURN);
    Picture(driver, "change_password_bad_old");
    driver.KeyPress(VK_RETURN);

    driver.InjectFault(win16::headless::Fault{"WinHelp", ""});
    driver.KeyPress(VK_F1);
    Picture(driver, "change_password_no_help");
    driver.KeyPress(VK_RETURN);
    // One Escape closes the change dialog and the next the configuration dialog, after which the
    // run has ended.
    driver.KeyPress(VK_ESCAPE);
    driver.KeyPress(VK_ESCAPE);
    EXPECT_TRUE(driver.Finished());
}

TEST(DialogPictures, ThePromptOverTheAnimation) {
    Driver driver(ScreenOptions(640, 480));
    WriteControlIni(driver, "[ScreenSaver.Zadivor]\nPWProtected=1\nSound=0\n[ScreenSaver]\nPassword=*(C\n");
    driver.Start(korvane::ModuleImage(), "/s");
    // Four timer periods, 220 ms of the driver's clock, let the animation draw before the key
    // brings up the prompt over it.
    driver.Advance(korvane_test::kTickMs * 4);
    driver.KeyPress(VK_SPACE);
    driver.Advance(korvane_test::kTickMs * 2);
    driver.Type("abd");
    Picture(driver, "password_prompt");
    driver.KeyPress(VK_RETURN);
    Picture(driver, "invalid_password");
    // The same box is pictured again after 1000 ms of the driver's clock, so both of its states
    // are kept.
    driver.Advance(1000);
    Picture(driver, "invalid_password_ready");
    driver.KeyPress(VK_RETURN);
    EXPECT_FALSE(driver.Finished());

    // The file gone: the prompt says the settings could not be read.
    std::filesystem::remove(korvane_test::ControlIniPath(driver));
    // The file has to be gone before this key, since the prompt it opens is the one that must
    // report the unreadable settings.
    driver.KeyPress(VK_SPACE);
    driver.Type("abd");
    Picture(driver, "password_prompt_unreadable");
    driver.KeyPress(VK_ESCAPE);
    EXPECT_FALSE(driver.Finished());
}

TEST(DialogPictures, SettingsAndPasswordThatCannotBeSaved) {
    Driver driver(ScreenOptions(640, 480));
    WriteControlIni(driver, "[ScreenSaver.Zadivor]\nPWProtected=1\n");
    driver.Start(korvane::ModuleImage(), "/c");
    // Injected once and still in force for the password below, so both saves fail. The file has no
    // Password key, so typing starts in the new field.
    driver.InjectFault(win16::headless::Fault{"WritePrivateProfileString", ""});
    driver.KeyPress(VK_RETURN);
    Picture(driver, "configure_not_saved");
    driver.KeyPress(VK_RETURN);
    PressAlt(driver, 'S');
    driver.Type("abc");
    driver.KeyPress(VK_TAB);
    driver.Type("abc");
    driver.KeyPress(VK_RETURN);
    Picture(driver, "change_password_not_saved");
    driver.KeyPress(VK_RETURN);
    driver.KeyPress(VK_ESCAPE);
    driver.KeyPress(VK_ESCAPE);
    EXPECT_TRUE(driver.Finished());
}

}  // namespace
