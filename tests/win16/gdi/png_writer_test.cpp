// WritePng, read back with libpng.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "win16/headless.h"

namespace {

using win16::headless::Pixel;
using win16::headless::WritePng;

// Gives a test a scratch folder named after the process id and the test, so that runs side by side
// do not share files; TearDown removes it with whatever was written there.
class PngFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("gdi-png-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

struct Decoded {
    bool ok = false;
    png_uint_32 width = 0, height = 0;
    png_uint_32 format = 0;
    std::vector<uint8_t> rgb;
};

Decoded ReadBack(const std::string& path) {
    Decoded d;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return d;
    d.width = image.width;
    d.height = image.height;
    // The file's own format must be saved before the next assignment, which replaces it with the
    // layout libpng is to convert to. Without this, a file stored with alpha would pass as RGB.
    d.format = image.format;
    image.format = PNG_FORMAT_RGB;
    // The size follows from the format just set: 7 × 3 pixels of three bytes make 63.
    d.rgb.resize(PNG_IMAGE_SIZE(image));
    d.ok = png_image_finish_read(&image, nullptr, d.rgb.data(), 0, nullptr) != 0;
    return d;
}

TEST_F(PngFile, PixelsRoundTripAsEightBitRgb) {
    const win16::ISize size{7, 3};
    std::vector<Pixel> pixels;
    // Red reaches 6 * 36 = 216, green 2 * 100 = 200 and blue 7 * 17 = 119, so no channel spills
    // into its neighbour. A row is 21 bytes, so padding to four bytes would shift the later rows.
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) pixels.push_back(static_cast<Pixel>((x * 36) << 16 | (y * 100) << 8 | (x ^ y) * 17));
    pixels[0] = 0xFF0000;
    pixels.back() = 0x0000FF;
    std::string path = (dir / "screen.png").string();
    ASSERT_TRUE(WritePng(path, size, pixels));

    Decoded d = ReadBack(path);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, 7u);
    EXPECT_EQ(d.height, 3u);
    EXPECT_EQ(d.format, static_cast<png_uint_32>(PNG_FORMAT_RGB)) << "stored as RGB without alpha";
    ASSERT_EQ(d.rgb.size(), pixels.size() * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        ASSERT_EQ(d.rgb[i * 3 + 0], (pixels[i] >> 16) & 0xFF) << i;
        ASSERT_EQ(d.rgb[i * 3 + 1], (pixels[i] >> 8) & 0xFF) << i;
        ASSERT_EQ(d.rgb[i * 3 + 2], pixels[i] & 0xFF) << i;
    }
}

TEST_F(PngFile, MismatchedSizesAndUnwritablePathsFail) {
    std::vector<Pixel> four(4, 0);
    EXPECT_FALSE(WritePng((dir / "a.png").string(), {3, 1}, four));
    // No pixels do match a size of 0 × 4, so this failure comes from the empty size, not from the
    // count.
    EXPECT_FALSE(WritePng((dir / "b.png").string(), {0, 4}, {}));
    EXPECT_FALSE(WritePng((dir / "no-such-folder" / "c.png").string(), {2, 2}, four));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));
}

}  // namespace
