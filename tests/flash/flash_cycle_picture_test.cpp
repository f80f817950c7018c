// The flash cycle as a row of pictures, one a tick for six seconds, saved
// under the build folder's pictures/flash_cycle/ (scripts/pictures.sh makes
// the README's animated picture of them). Each shows only the sixteen
// colours, and the flashes move: the places are drawn afresh each second
// (the generator is seeded with the calendar time at every step).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "test_support/module_support/frames.h"
#include "test_support/module_support/pictures.h"
#include "test_support/module_support/saver_driver.h"
#include "shell/saver_shell.h"

namespace {

using korvane_test::kTickMs;
using korvane_test::ScreenOptions;
using korvane_test::WriteControlIni;
using win16::headless::Driver;

constexpr int kTicks = 110;

TEST(FlashCyclePicture, ATickAFrameInTheSixteenColours) {
    Driver driver(ScreenOptions(400, 300));
    WriteControlIni(driver, "[ScreenSaver.Zadivor]\nPWProtected=0\nSound=0\n");
    driver.WarpCursor({10, 10});
    driver.Start(korvane::ModuleImage(), "/s");
    ASSERT_FALSE(driver.Finished());
    const std::string folder = korvane_test::PictureFolder() + "/flash_cycle";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::set<std::vector<uint32_t>> different;
    for (int i = 0; i < kTicks; ++i) {
        driver.Advance(kTickMs);
        const std::vector<uint32_t> screen = driver.ScreenPixels();
        for (uint32_t p : std::set<uint32_t>(screen.begin(), screen.end()))
            ASSERT_TRUE(korvane_test::SaverPalette().count(p)) << "tick " << i << ": " << std::hex << p;
        different.insert(screen);
        char name[32];
        std::snprintf(name, sizeof name, "/%02d.png", i);
        ASSERT_TRUE(win16::headless::WritePng(folder + name, driver.ScreenSize(), screen));
    }
    // Three phases, two of them with images, at each of six seconds' places.
    EXPECT_GT(different.size(), 10u) << "the flashes move";
    EXPECT_FALSE(driver.Finished());
}

}  // namespace
