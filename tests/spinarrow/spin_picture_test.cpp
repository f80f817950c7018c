// Pictures of the control for the docs (written to the build folder, to be
// looked at): 15 x 15 and 30 x 45, plain and with the lower half pressed,
// magnified eight times so that each pixel shows.
#include <filesystem>
#include <string>

#include "spin_fixture.h"

namespace spin_test {
namespace {

constexpr int kZoom = 8;

// The screen rectangle `r`, each pixel a kZoom x kZoom block.
bool SaveMagnified(const win16::headless::Driver& driver, RECT r, const std::string& path) {
    int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<win16::headless::Pixel> pixels(static_cast<size_t>(w * kZoom * h * kZoom));
    for (int y = 0; y < h * kZoom; ++y)
        for (int x = 0; x < w * kZoom; ++x)
            pixels[static_cast<size_t>(y * w * kZoom + x)] = driver.ScreenPixel(r.left + x / kZoom, r.top + y / kZoom);
    return win16::headless::WritePng(path, {w * kZoom, h * kZoom}, pixels);
}

TEST_F(SpinTest, PicturesOfTheControlAtTwoSizes) {
    HWND big = MakeControl(60, 40, 30, 45, 8);
    Pump();
    std::string folder = std::string(KORVANE_BINARY_DIR) + "/pictures";
    std::filesystem::create_directories(folder);
    // Both controls with a margin of the parent round them.
    RECT both{56, 96, 134, 149};
    ASSERT_TRUE(SaveMagnified(*driver, both, folder + "/spinarrow_sizes.png"));
    Press({115, 135});   // the big one's lower half
    ASSERT_TRUE(SaveMagnified(*driver, both, folder + "/spinarrow_pressed.png"));
    Release({115, 135});
    EXPECT_TRUE(std::filesystem::file_size(folder + "/spinarrow_sizes.png") > 0);
    DestroyWindow(big);
}

}  // namespace
}  // namespace spin_test
