// The picture of the system menu for the docs (docs/images/system_menu.png
// is this test's output, looked at and copied there).
#include <filesystem>

#include "menu_task.h"

namespace menu_test {
namespace {

TEST_F(MenuTaskTest, PictureOfTheSystemMenuOpenOnADialog) {
    script = {};
    script.title = "Korvane";
    script.rect = {40, 30, 300, 180};
    script.second = true;
    script.greyClose = true;
    Start();
    AltSpace();
    driver.KeyPress(VK_DOWN);
    ASSERT_TRUE(MenuOpen());
    IRect popup = RectOf(FrontWindow());
    EXPECT_EQ(driver.ScreenPixel(popup.left, popup.top), OnScreen(GetSysColor(COLOR_WINDOWFRAME))) << "its border";
    EXPECT_EQ(driver.ScreenPixel(popup.right - 3, RowCentre(1).y), OnScreen(GetSysColor(COLOR_MENU)))
        << "Close, greyed, is not lit";
    EXPECT_EQ(driver.ScreenPixel(popup.right - 3, RowCentre(3).y), OnScreen(GetSysColor(COLOR_HIGHLIGHT)))
        << "Down went past it to Switch To...";
    std::filesystem::create_directories(KORVANE_BINARY_DIR "/pictures");
    EXPECT_TRUE(driver.SaveScreenPng(KORVANE_BINARY_DIR "/pictures/system_menu.png"));
    driver.KeyPress(VK_ESCAPE);
}

}  // namespace
}  // namespace menu_test
