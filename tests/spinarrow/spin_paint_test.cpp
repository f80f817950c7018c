// The face as drawn: button face, a black separator, two black arrows in a
// 15 x 15 logical space stretched over the client area.
#include <string>

#include "spin_fixture.h"

namespace spin_test {
namespace {

constexpr uint32_t kFace = 0xC0C0C0;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

// One logical unit a pixel: '#' black, '.' button face.
const char* const kFifteen[15] = {
    "...............",  //
    ".......#.......",  // apex (7, 1)
    "......###......",  //
    ".....#####.....",  //
    "....#######....",  //
    "...#########...",  // base (3, 5) to (11, 5)
    "...............",  //
    "###############",  // separator, row 7
    "...............",  //
    "...#########...",  // base (3, 9) to (11, 9)
    "....#######....",  //
    ".....#####.....",  //
    "......###......",  //
    ".......#.......",  // apex (7, 13)
    "...............",  //
};

class SpinPaint : public SpinTest {
protected:
    // The screen's pixels of a control, as rows of '#' (black), '.' (face),
    // 'w' (white) and '?' (anything else).
    std::vector<std::string> Picture(HWND hwnd, bool invertedFace = false) const {
        RECT r = WindowRect(hwnd);
        std::vector<std::string> rows;
        for (int y = r.top; y < r.bottom; ++y) {
            std::string row;
            for (int x = r.left; x < r.right; ++x) {
                uint32_t p = driver->ScreenPixel(x, y);
                row += p == kBlack ? '#' : p == kFace ? '.' : p == kWhite ? 'w' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(SpinPaint, FifteenByFifteenPixelsMapOneUnitToOnePixel) {
    EXPECT_EQ(Picture(control), std::vector<std::string>(kFifteen, kFifteen + 15));
}

TEST_F(SpinPaint, APressedHalfIsShownInvertedAndTheReleaseRestoresIt) {
    Press(kLower);
    std::vector<std::string> pressed = Picture(control);
    for (int y = 0; y < 15; ++y) {
        SCOPED_TRACE(y);
        std::string expected = kFifteen[y];
        if (y >= 8) {   // the lower half: rows 108 to 114 of the screen
            for (char& ch : expected) ch = ch == '#' ? 'w' : '?';
        }
        EXPECT_EQ(pressed[static_cast<size_t>(y)], expected);
    }
    EXPECT_EQ(driver->ScreenPixel(60, 111), 0x808080u) << "the face inverted: light grey becomes dark grey";
    Release(kLower);
    EXPECT_EQ(Picture(control), std::vector<std::string>(kFifteen, kFifteen + 15));
}

// At 30 x 45 a logical unit is 2 x 3 pixels: the separator stays one pixel
// high (the context's own pen) at row 7 x 3, the arrows keep their places.
TEST_F(SpinPaint, ALargerControlStretchesTheLogicalSpace) {
    HWND big = MakeControl(100, 40, 30, 45, 8);
    Pump();
    std::vector<std::string> rows = Picture(big);
    ASSERT_EQ(rows.size(), 45u);
    EXPECT_EQ(rows[21], std::string(30, '#'));
    EXPECT_EQ(rows[20].find('#'), std::string::npos);
    EXPECT_EQ(rows[22].find('#'), std::string::npos);
    EXPECT_EQ(rows[0], std::string(30, '.'));
    EXPECT_EQ(rows[44], std::string(30, '.'));
    // The apexes at logical (7, 1) and (7, 13): device (14, 3) and (14, 39).
    EXPECT_EQ(rows[3][14], '#');
    EXPECT_EQ(rows[39][14], '#');
    EXPECT_EQ(rows[2].find('#'), std::string::npos) << "nothing above the upper apex";
    // The bases at logical y 5 and 9 span x 3 to 11: device 6 to 22 or more.
    for (size_t y : {15u, 27u}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(rows[y][6], '#');
        EXPECT_EQ(rows[y][22], '#');
        EXPECT_EQ(rows[y][3], '.');
        EXPECT_EQ(rows[y][26], '.');
    }
}

TEST_F(SpinPaint, WithoutTheFaceBrushTheWindowColourShowsUnderTheArrows) {
    // The class background first, as the erase before a paint puts it (its
    // brush is a solid brush too, so the fault comes after it).
    HDC dc = GetDC(control);
    SendMessage(control, WM_ERASEBKGND, dc, 0);
    ReleaseDC(control, dc);
    InvalidateRect(control, nullptr, FALSE);
    driver->InjectFault({"CreateSolidBrush", "", 1});
    Pump();
    std::vector<std::string> rows = Picture(control);
    for (int y = 0; y < 15; ++y) {
        std::string expected = kFifteen[y];
        for (char& ch : expected) ch = ch == '.' ? 'w' : ch;
        EXPECT_EQ(rows[static_cast<size_t>(y)], expected) << y;
    }
    EXPECT_EQ(driver->CurrentAccounting().gdiObjects, 0) << "the arrow brush and pen were deleted";
}

TEST_F(SpinPaint, PaintingReleasesEverythingItMade) {
    win16::Accounting before = driver->CurrentAccounting();
    for (int i = 0; i < 3; ++i) {
        InvalidateRect(control, nullptr, TRUE);
        Pump();
    }
    EXPECT_EQ(driver->CurrentAccounting(), before);
}

}  // namespace
}  // namespace spin_test
