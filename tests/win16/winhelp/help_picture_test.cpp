// The pictures of the help window for the docs (docs/images/help_window.png
// and help_search.png are this test's output, looked at and copied there).
#include <filesystem>

#include "help_task.h"
#include "win16/winhelp/help_button_bar.h"

namespace help_test {
namespace {

// Opens topic 9000 of control.hlp, checks that the expected window is on the screen, then saves
// the whole screen as a PNG under the build directory. Neither test writes control.hlp, so it must
// already be there for WinHelp to find. One test shows the help window alone, the other has Search
// open over it.
TEST_F(HelpTaskTest, PictureOfTheHelpWindowOnThePasswordTopic) {
    ASSERT_TRUE(Help("control.hlp", HELP_CONTEXT, 9000));
    HWND help = HelpWindow();
    IRect client = ClientOnScreen(help);
    int textTop = client.top + win16::winhelp::HelpTextTop(help);
    EXPECT_EQ(driver.ScreenPixel(client.left + 1, client.top + 1), OnScreen(GetSysColor(COLOR_MENU))) << "the menu bar";
    EXPECT_EQ(driver.ScreenPixel(client.left + 1, textTop - 3), OnScreen(GetSysColor(COLOR_BTNFACE))) << "the button bar";
    EXPECT_EQ(driver.ScreenPixel(client.left + 3, client.bottom - 3), OnScreen(GetSysColor(COLOR_WINDOW))) << "the page";
    EXPECT_EQ(driver.ScreenPixel(client.right - 80, client.top - 10), OnScreen(GetSysColor(COLOR_ACTIVECAPTION)))
        << "the window is active";
    // Does nothing when the folder exists, so the two tests can run in either order.
    std::filesystem::create_directories(KORVANE_BINARY_DIR "/pictures");
    EXPECT_TRUE(driver.SaveScreenPng(KORVANE_BINARY_DIR "/pictures/help_window.png"));
}

TEST_F(HelpTaskTest, PictureOfTheSearchDialogOverTheHelpWindow) {
    ASSERT_TRUE(Help("control.hlp", HELP_CONTEXT, 9000));
    HWND help = HelpWindow();
    RECT r;
    GetWindowRect(GetDlgItem(help, win16::winhelp::kButtonSearch), &r);
    driver.Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    HWND dialog = GetActiveWindow();
    ASSERT_NE(dialog, help);
    char caption[32] = {};
    GetWindowText(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Search");
    std::filesystem::create_directories(KORVANE_BINARY_DIR "/pictures");
    EXPECT_TRUE(driver.SaveScreenPng(KORVANE_BINARY_DIR "/pictures/help_search.png"));
    // Escape comes after the picture is saved, since it takes the dialog off the screen.
    driver.KeyPress(VK_ESCAPE);
    EXPECT_EQ(GetActiveWindow(), help);
}

}  // namespace
}  // namespace help_test
