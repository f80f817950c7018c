// The committed art, sound and previews are exactly what the asset
// generator makes: a fresh run reproduces them.
#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "assets_reading.h"

// POSIX leaves this declaration to the program. It stands outside the unnamed namespace because
// inside it would name a different variable, local to this file.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace asset_test;

// The generator writes into a temporary folder made for the test, so the committed files are
// compared against but not overwritten.
class AssetGenerator : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korvane-assets-XXXXXX").string();
        // mkdtemp replaces the X's in place, so folder_ can be set only afterwards. If this fails,
        // TearDown still runs, with an empty folder_ for which remove_all deletes nothing.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // Taking an error code keeps a failed clean-up from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Runs the generator and returns its exit status, or -1 when it did not run.
    static int Run(const fs::path& assets, const fs::path& previews) {
        const std::string program = KORVANE_ASSET_GENERATOR;
        // argv needs writable, null-terminated strings that stay alive through the spawn, hence
        // the local copies.
        std::string a = assets.string(), p = previews.string();
        char* argv[] = {const_cast<char*>(program.c_str()), a.data(), p.data(), nullptr};
        pid_t pid = 0;
        // posix_spawn returns its error number directly, so any non-zero value means no child was
        // started.
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
        int status = 0;
        // A child ended by a signal has no exit status and gives -1, which cannot be confused with
        // a real status of 0 to 255.
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    fs::path folder_;
};

// Four bytes a pixel, rows from the top without padding. An image that could not be decoded has
// width 0 and no pixels.
struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

Rgba DecodePng(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    // Asks libpng to convert whatever the file holds to RGBA. It must be set before
    // PNG_IMAGE_SIZE, which depends on it: 148 by 148 pixels then need 87616 bytes.
    image.format = PNG_FORMAT_RGBA;
    Rgba out{static_cast<int>(image.width), static_cast<int>(image.height),
             std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) return {};
    return out;
}

TEST_F(AssetGenerator, RemakesTheCommittedAssetsByteForByte) {
    ASSERT_EQ(Run(folder_ / "resources", folder_ / "images"), 0);
    for (const char* name : {"bounce1.bmp", "bounce2.bmp", "bounce3.bmp", "korvane.ico", "sound.wav",
                             "stock_icons/stop.ico", "stock_icons/exclamation.ico", "stock_icons/question.ico",
                             "stock_icons/information.ico", "stock_icons/application.ico"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> made = ReadBytes(folder_ / "resources" / name);
        // A file that cannot be read comes back empty, so without this check two missing files
        // would count as equal.
        ASSERT_FALSE(made.empty());
        EXPECT_TRUE(made == ReadBytes(CommittedResource(name)))
            << "resources/" << name << " is not what the generator makes; build the regenerate_assets target";
    }
    // The sheet is compared by decoded pixels, not file bytes, because the same picture can be
    // compressed in different ways.
    const Rgba sheet = DecodePng(folder_ / "images" / "stock_icons.png");
    ASSERT_GT(sheet.width, 0);
    EXPECT_TRUE(sheet.pixels == DecodePng(fs::path(KORVANE_SOURCE_DIR) / "docs" / "images" / "stock_icons.png").pixels)
        << "docs/images/stock_icons.png is out of date";
}

TEST_F(AssetGenerator, RemakesTheCommittedPreviewsOfTheArt) {
    ASSERT_EQ(Run(folder_ / "resources", folder_ / "images"), 0);
    // bitsAt is where the pixels start: 14 + 40 + 64 = 118 in a .bmp, and 126 in the icon, whose
    // directory takes 22 bytes. size is the side of the square art in pixels.
    const struct {
        const char* preview;
        const char* asset;
        size_t bitsAt;
        int size;
    } cases[] = {
        {"frame1.png", "bounce1.bmp", 14 + 40 + 64, 148},
        {"frame2.png", "bounce2.bmp", 14 + 40 + 64, 148},
        {"frame3.png", "bounce3.bmp", 14 + 40 + 64, 148},
        {"icon.png", "korvane.ico", 22 + 40 + 64, 32},
    };
    const fs::path committedImages = fs::path(KORVANE_SOURCE_DIR) / "docs" / "images";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preview);
        const Rgba committed = DecodePng(committedImages / c.preview);
        const Rgba made = DecodePng(folder_ / "images" / c.preview);
        ASSERT_GT(committed.width, 0);
        EXPECT_EQ(made.width, committed.width);
        EXPECT_EQ(made.height, committed.height);
        EXPECT_TRUE(made.pixels == committed.pixels) << "docs/images/" << c.preview << " is out of date";

        // The preview is the asset enlarged, colour for colour.
        ASSERT_EQ(committed.width % c.size, 0);
        ASSERT_EQ(committed.height, committed.width);
        // Each art pixel becomes a square of scale by scale. At a scale of 2, preview columns 6
        // and 7 would both read art column 3.
        const int scale = committed.width / c.size;
        const Picture art = UnpackFourBitRows(ReadBytes(CommittedResource(c.asset)), c.bitsAt, c.size, c.size);
        const std::vector<uint8_t>& table = ExpectedColourTable();
        for (int y = 0; y < committed.height; ++y)
            for (int x = 0; x < committed.width; ++x) {
                const uint8_t index = art.at(x / scale, y / scale);
                const uint8_t* rgba = &committed.pixels[(static_cast<size_t>(y) * committed.width + x) * 4];
                // The table stores blue, green, red while the PNG gives red first, so the offsets
                // run backwards. Index 1 is 0, 0, 191 in the table and must show as red 191.
                ASSERT_EQ(rgba[0], table[index * 4 + 2]) << x << ", " << y;
                ASSERT_EQ(rgba[1], table[index * 4 + 1]) << x << ", " << y;
                ASSERT_EQ(rgba[2], table[index * 4 + 0]) << x << ", " << y;
            }
    }
}

TEST_F(AssetGenerator, FailsWhenItCannotWrite) {
    const fs::path blocker = folder_ / "not-a-folder";
    // The temporary stream closes at the end of this statement, so the file is there before the
    // generator runs.
    std::ofstream(blocker) << "a file where a folder should be";
    // No folder can be made beneath a regular file. The two runs block one argument at a time, and
    // status 1 tells a reported failure from the -1 of a run that never started.
    EXPECT_EQ(Run(blocker, folder_ / "images"), 1);
    EXPECT_EQ(Run(folder_ / "resources", blocker), 1);
}

}  // namespace
