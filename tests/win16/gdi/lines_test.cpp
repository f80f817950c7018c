// MoveTo and LineTo, Rectangle, and Polygon.
#include <vector>

#include "gdi_fixture.h"

namespace {

using gdi_test::GdiTest;
using win16::IRect;

// White as Screen() reports it, 0x00RRGGBB. The screen starts out black, so counting pixels of
// this value also catches any drawn where they should not be.
constexpr uint32_t kWhite = 0xFFFFFF;

// Gives each test a context over the whole screen with the white pen selected. Nothing is erased
// within a test, so later counts include what earlier calls drew. The base SetUp has to come
// first, because it starts the driver whose screen ScreenDC() opens.
class Lines : public GdiTest {
protected:
    void SetUp() override {
        GdiTest::SetUp();
        dc = ScreenDC();
        SelectObject(dc, GetStockObject(WHITE_PEN));
    }
    HDC dc = 0;
};

TEST_F(Lines, LineToLeavesTheEndPointOut) {
    MoveTo(dc, 2, 3);
    ASSERT_TRUE(LineTo(dc, 7, 3));
    for (int x = 2; x < 7; ++x) EXPECT_EQ(Screen(x, 3), kWhite) << x;
    EXPECT_EQ(Screen(7, 3), 0u);
    MoveTo(dc, 10, 10);
    LineTo(dc, 10, 5);   // upwards
    for (int y = 6; y <= 10; ++y) EXPECT_EQ(Screen(10, y), kWhite) << y;
    EXPECT_EQ(Screen(10, 5), 0u);
    MoveTo(dc, 20, 20);
    LineTo(dc, 24, 24);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Screen(20 + i, 20 + i), kWhite) << i;
    EXPECT_EQ(Screen(24, 24), 0u);
    // The three lines do not touch, so their lengths add up: x 2 to 6, y 10 down to 6, and the
    // diagonal from 20 to 23.
    EXPECT_EQ(CountScreen(kWhite), 5 + 5 + 4);
}

TEST_F(Lines, MoveToAnswersThePreviousPositionAndLineToMovesIt) {
    // The position comes back packed with x in the low word and y in the high word, so (9, 5) is
    // 0x00050009. A fresh context starts at (0, 0).
    EXPECT_EQ(MoveTo(dc, 4, 5), static_cast<DWORD>(MAKELONG(0, 0)));
    LineTo(dc, 9, 5);
    // LineTo leaves the position on its end point even though it does not paint that pixel; joined
    // lines depend on this.
    EXPECT_EQ(MoveTo(dc, 1, 1), static_cast<DWORD>(MAKELONG(9, 5)));
    // Four joined lines: every corner is drawn exactly once.
    MoveTo(dc, 30, 10);
    LineTo(dc, 40, 10);
    LineTo(dc, 40, 20);
    LineTo(dc, 30, 20);
    LineTo(dc, 30, 10);
    // Five pixels from the first line, then ten for each side of the square. Each side omits its
    // end, which the next side paints as its start; the last omits (30, 10), which the first
    // already drew.
    EXPECT_EQ(CountScreen(kWhite), 5 + 40);
    EXPECT_EQ(Screen(30, 10), kWhite);
    EXPECT_EQ(Screen(40, 20), kWhite);
}

TEST_F(Lines, ASteepLineSetsOnePixelARow) {
    MoveTo(dc, 0, 0);
    // Each row takes the column nearest to 0.3 · y, a half going right: row 1 gives 0.3, so column
    // 0; row 5 gives 1.5, so column 2; row 9 gives 2.7, so column 3.
    LineTo(dc, 3, 10);
    for (int y = 0; y < 10; ++y) {
        int inRow = 0;
        for (int x = 0; x < 5; ++x) inRow += Screen(x, y) == kWhite;
        EXPECT_EQ(inRow, 1) << y;
    }
    EXPECT_EQ(Screen(3, 9), kWhite) << "x reaches 3 on the last row drawn";
    // The line's own pixels: successive rows of the same column are one
    // rectangle.
    EXPECT_EQ(win16::gdi::TakeDamage(), (std::vector<IRect>{{0, 0, 1, 2}, {1, 2, 2, 5}, {2, 5, 3, 9}, {3, 9, 4, 10}}));
}

TEST_F(Lines, TheNullPenDrawsNothingAndAWidePenDrawsWide) {
    SelectObject(dc, GetStockObject(NULL_PEN));
    MoveTo(dc, 0, 5);
    LineTo(dc, 20, 5);
    EXPECT_EQ(CountScreen(kWhite), 0);
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
    SelectObject(dc, wide);
    MoveTo(dc, 10, 10);
    LineTo(dc, 20, 10);
    // Square dots of three pixels centred on x = 10 .. 19.
    EXPECT_TRUE(AreaIs({9, 9, 21, 12}, kWhite));
    // The end point is left out for wide pens too: the last dot is centred on x = 19 and reaches
    // column 20. That makes 12 columns by 3 rows.
    EXPECT_EQ(CountScreen(kWhite), 12 * 3);
}

TEST_F(Lines, LinesReachingFarOffTheScreenStillLandOnTheirPixels) {
    // A mapping that stretches one unit to 20000 pixels.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 1, 1);
    SetViewportExt(dc, 20000, 20000);
    MoveTo(dc, 0, 0);
    LineTo(dc, 30000, 0);   // ends 600 million pixels to the right
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(Screen(x, 0), kWhite) << x;
    EXPECT_EQ(CountScreen(kWhite), kWidth);
    MoveTo(dc, -5000, -5000);
    // Both ends lie 100 million pixels from the corner, and the product of two such distances does
    // not fit in 32 bits. The visible part must still fall exactly on x = y.
    LineTo(dc, 5000, 5000);   // the diagonal through the screen's corner
    for (int i = 0; i < kHeight; ++i) ASSERT_EQ(Screen(i, i), kWhite) << i;
    // The row and the diagonal share the pixel (0, 0), hence 64 + 48 - 1.
    EXPECT_EQ(CountScreen(kWhite), kWidth + kHeight - 1);
}

TEST_F(Lines, AnEnormousPenIsHeldToAWidthItCanPaint) {
    SelectObject(dc, CreatePen(PS_SOLID, 30000, RGB(255, 255, 255)));
    // Row 24 is the middle of the screen. A dot 128 pixels wide around (0, 24) reaches about 64
    // pixels each way, which covers all 48 rows, and the dots at x = 0 and 1 together cover all 64
    // columns.
    MoveTo(dc, 0, 24);
    ASSERT_TRUE(LineTo(dc, 2, 24));
    EXPECT_EQ(CountScreen(kWhite), kWidth * kHeight) << "at most 128 pixels wide: still the whole screen";
}

TEST_F(Lines, RectangleFramesWithThePenAndFillsWithTheBrush) {
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    ASSERT_TRUE(Rectangle(dc, 2, 2, 8, 6));
    EXPECT_TRUE(AreaIs({3, 3, 7, 5}, 0x808080));
    // The right and bottom coordinates are exclusive: the shape is 6 x 4 = 24 pixels, of which 4 x
    // 2 are inside and 16 are edge.
    EXPECT_EQ(CountScreen(0x808080), 8);
    EXPECT_EQ(CountScreen(kWhite), 16) << "the edge of 6 x 4";
    EXPECT_EQ(Screen(8, 2), 0u);
    EXPECT_EQ(Screen(2, 6), 0u);
}

// The spin control's picture: the face, a separator with the default pen,
// and two triangles filled and outlined in the arrow colour.
class SpinPicture : public GdiTest {
protected:
    static constexpr uint32_t kFace = 0xC0C0C0;
    static constexpr uint32_t kArrow = 0x0000FF;

    void Paint(int width, int height) {
        HDC dc = ScreenDC();
        RECT client{0, 0, static_cast<SHORT>(width), static_cast<SHORT>(height)};
        // The fill comes before the mapping is set, while the client rectangle still counts in
        // pixels. Under the mapping below, a width of 30 would be stretched again to 60.
        FillRect(dc, &client, GetStockObject(LTGRAY_BRUSH));
        HBRUSH arrowBrush = CreateSolidBrush(RGB(0, 0, 255));
        HGDIOBJ oldBrush = SelectObject(dc, arrowBrush);
        SetMapMode(dc, MM_ANISOTROPIC);
        SetViewportOrg(dc, 0, 0);
        SetViewportExt(dc, width, height);
        SetWindowOrg(dc, 0, 0);
        SetWindowExt(dc, 15, 15);
        MoveTo(dc, 0, 7);
        // This must precede selecting the arrow pen, since the separator takes the context's
        // default black pen. Unit 15 maps to the excluded end point, so the line covers columns 0
        // to width - 1.
        LineTo(dc, 15, 7);
        HPEN arrowPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
        HGDIOBJ oldPen = SelectObject(dc, arrowPen);
        const POINT up[] = {{7, 1}, {3, 5}, {11, 5}};
        const POINT down[] = {{7, 13}, {3, 9}, {11, 9}};
        Polygon(dc, up, 3);
        Polygon(dc, down, 3);
        // The old objects go back first because GDI does not delete a pen or brush that is still
        // selected, and both deletions are expected to succeed.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        EXPECT_TRUE(DeleteObject(arrowPen));
        EXPECT_TRUE(DeleteObject(arrowBrush));
        win16::gdi::CloseDisplayDC(dc);
    }

    // The colours of columns x0 .. x1 - 1 of row y, as a string: F face,
    // A arrow, K black.
    static std::string Row(int y, int x0, int x1) {
        std::string s;
        for (int x = x0; x < x1; ++x) {
            uint32_t p = Screen(x, y);
            // An unexpected colour becomes '?', which matches no expected string.
            s += p == kFace ? 'F' : p == kArrow ? 'A' : p == 0 ? 'K' : '?';
        }
        return s;
    }
};

TEST_F(SpinPicture, OnFifteenPixelsOneUnitIsOnePixel) {
    Paint(15, 15);
    EXPECT_EQ(Row(7, 0, 15), "KKKKKKKKKKKKKKK");
    EXPECT_EQ(Row(0, 0, 15), "FFFFFFFFFFFFFFF");
    EXPECT_EQ(Row(1, 0, 15), "FFFFFFFAFFFFFFF");
    EXPECT_EQ(Row(2, 0, 15), "FFFFFFAAAFFFFFF");
    EXPECT_EQ(Row(3, 0, 15), "FFFFFAAAAAFFFFF");
    EXPECT_EQ(Row(4, 0, 15), "FFFFAAAAAAAFFFF");
    // The outline supplies the bottom row and right-hand end that a fill alone leaves out, so the
    // base runs from 3 to 11 inclusive.
    EXPECT_EQ(Row(5, 0, 15), "FFFAAAAAAAAAFFF");
    EXPECT_EQ(Row(6, 0, 15), "FFFFFFFFFFFFFFF");
    EXPECT_EQ(Row(8, 0, 15), "FFFFFFFFFFFFFFF");
    EXPECT_EQ(Row(9, 0, 15), "FFFAAAAAAAAAFFF");
    EXPECT_EQ(Row(12, 0, 15), "FFFFFFAAAFFFFFF");
    EXPECT_EQ(Row(13, 0, 15), "FFFFFFFAFFFFFFF");
    EXPECT_EQ(Row(14, 0, 15), "FFFFFFFFFFFFFFF");
    EXPECT_EQ(Row(0, 15, 20), "KKKKK") << "nothing outside the client area";
}

TEST_F(SpinPicture, OnThirtyByFortyFiveTheUnitsStretch) {
    Paint(30, 45);
    // The separator, drawn with the default one-pixel pen, on row 21.
    EXPECT_EQ(Row(21, 0, 30), std::string(30, 'K'));
    // One unit is three rows high here, yet the separator stays one pixel thick.
    EXPECT_EQ(Row(20, 0, 30), std::string(30, 'F'));
    EXPECT_EQ(Row(22, 0, 30), std::string(30, 'F'));
    // Apex (7, 1) at (14, 3), base (3, 5) - (11, 5) on row 15 from 6 to 22.
    EXPECT_EQ(Screen(14, 3), kArrow);
    EXPECT_EQ(Row(15, 6, 23), std::string(17, 'A'));
    EXPECT_EQ(Screen(4, 15), kFace);
    EXPECT_EQ(Screen(24, 15), kFace);
    EXPECT_EQ(Screen(14, 9), kArrow) << "the inside is filled";
    EXPECT_EQ(Screen(14, 0), kFace);
    // The lower triangle mirrors it: apex (7, 13) at (14, 39), base row 27.
    EXPECT_EQ(Screen(14, 39), kArrow);
    EXPECT_EQ(Row(27, 6, 23), std::string(17, 'A'));
    EXPECT_EQ(Screen(14, 33), kArrow);
    EXPECT_EQ(Screen(14, 44), kFace);
}

class Polygons : public Lines {};

TEST_F(Polygons, TheAlternateRuleLeavesTheStarsMiddleEmpty) {
    // Without a pen, the pixels checked come from the fill alone.
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    // A five-pointed star drawn as one self-crossing outline.
    const POINT star[] = {{20, 2}, {30, 32}, {4, 13}, {36, 13}, {10, 32}};
    ASSERT_TRUE(Polygon(dc, star, 5));
    // On row 18 the outline crosses at about x = 10.8, 14.7, 25.3 and 29.2. The fill runs between
    // the first pair and between the second, so x = 20, after two crossings, stays empty.
    EXPECT_EQ(Screen(20, 18), 0u) << "the centre is crossed twice";
    EXPECT_EQ(Screen(20, 8), kWhite) << "the top point";
    EXPECT_EQ(Screen(8, 14), kWhite) << "the left point";
    EXPECT_EQ(Screen(11, 30), kWhite) << "the lower left point";
}

TEST_F(Polygons, TheFillStopsShortOfTheRightAndBottomEdges) {
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    const POINT square[] = {{2, 2}, {6, 2}, {6, 5}, {2, 5}};
    Polygon(dc, square, 4);
    EXPECT_TRUE(AreaIs({2, 2, 6, 5}, kWhite));
    EXPECT_EQ(CountScreen(kWhite), 12);
    // A neighbour sharing the edge x = 6 does not overlap it.
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    const POINT next[] = {{6, 2}, {9, 2}, {9, 5}, {6, 5}};
    Polygon(dc, next, 4);
    // Column 6 belongs only to the second shape: the first keeps its 4 x 3 pixels and the second
    // adds 3 x 3.
    EXPECT_EQ(CountScreen(kWhite), 12);
    EXPECT_EQ(CountScreen(0x808080), 9);
}

TEST_F(Polygons, TheNullBrushLeavesOnlyTheOutline) {
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    const POINT triangle[] = {{10, 2}, {2, 10}, {18, 10}};
    ASSERT_TRUE(Polygon(dc, triangle, 3));
    EXPECT_EQ(Screen(10, 2), kWhite);
    EXPECT_EQ(Screen(2, 10), kWhite);
    EXPECT_EQ(Screen(18, 10), kWhite);
    EXPECT_EQ(Screen(10, 7), 0u);
    // Too few points or a null array is refused with a false result.
    EXPECT_FALSE(Polygon(dc, triangle, 1));
    EXPECT_FALSE(Polygon(dc, nullptr, 3));
}

}  // namespace
