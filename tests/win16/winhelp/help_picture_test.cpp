// The picture of the help window for the docs (docs/images/help_window.png
// is this test's output, looked at and copied there).
#include <filesystem>

#include "help_task.h"

namespace help_test {
namespace {

TEST_F(HelpTaskTest, PictureOfTheHelpWindowOnThePasswordTopic) {
    ASSERT_TRUE(Help("control.hlp", HELP_CONTEXT, 9000));
    HWND help = HelpWindow();
    IRect client = ClientOnScreen(help);
    int textTop = client.top + win16::winhelp::HelpTextTop(help);
    EXPECT_EQ(driver.ScreenPixel(client.left + 1, client.top + 1), OnScreen(GetSysColor(COLOR_MENU))) << "the menu bar";
    EXPECT_EQ(driver.ScreenPixel(client.left + 1, textTop - 3), OnScreen(GetSysColor(COLOR_BTNFACE))) << "the button bar";
    EXPECT_EQ(driver.ScreenPixel(client.left + 3, client.bottom - 3), OnScreen(GetSysColor(COLOR_WINDOW))) << "the page";
    EXPECT_EQ(driver.ScreenPixel(client.right - 40, client.top - 10), OnScreen(GetSysColor(COLOR_ACTIVECAPTION)))
        << "the window is active";
    std::filesystem::create_directories(KORVANE_BINARY_DIR "/pictures");
    EXPECT_TRUE(driver.SaveScreenPng(KORVANE_BINARY_DIR "/pictures/help_window.png"));
}

}  // namespace
}  // namespace help_test
