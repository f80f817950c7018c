// A machine where fontconfig offers no face at all: text still lays out,
// nothing crashes, and only backgrounds are drawn.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "text_fixture.h"

namespace {

using text_test::kWhite;
using text_test::TextTest;

class NoFonts : public TextTest {
protected:
    void SetUp() override {
        // A configuration with no font directories, read instead of the
        // machine's own.
        dir = std::filesystem::temp_directory_path() / ("korvane-no-fonts-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << dir.string()
                                          << "</cachedir></fontconfig>\n";
        setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1);
        TextTest::SetUp();
    }
    void TearDown() override {
        unsetenv("FONTCONFIG_FILE");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(NoFonts, TextCallsSucceedInLayoutTermsAndDrawNoGlyphs) {
    SelectObject(dc, DialogFont());
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmAveCharWidth, 6);
    EXPECT_EQ(GetTextExtent(dc, "Hello", 5), static_cast<DWORD>(MAKELONG(30, 13))) << "six pixels a character";
    RECT r{0, 0, 42, 60};   // "one two" just fits
    EXPECT_EQ(DrawText(dc, "one two three", -1, &r, DT_WORDBREAK | DT_CALCRECT), 26);
    SetBkMode(dc, TRANSPARENT);
    EXPECT_TRUE(TextOut(dc, 0, 0, "Hello", 5));
    EXPECT_TRUE(InkBounds().Empty());
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    EXPECT_TRUE(TextOut(dc, 0, 0, "Hello", 5));
    EXPECT_EQ(InkBounds(), (win16::IRect{0, 0, 30, 13})) << "the background still shows where the text is";
    SEGPTR text = MapLS("Grey");
    EXPECT_TRUE(GrayString(dc, 0, nullptr, static_cast<LPARAM>(text), 4, 0, 20, 0, 0));
    UnMapLS(text);
}

}  // namespace
