// FillRect, InvertRect, FrameRect, DrawFocusRect, SetPixel and GetPixel.
#include <vector>

#include "gdi_fixture.h"

namespace {

using gdi_test::GdiTest;
using win16::IRect;

class Rects : public GdiTest {
protected:
    // A screen of many colours, different at every pixel of a 10 × 11
    // tile: with their inverses, they fit the screen's 256.
    void Speckle() {
        HDC dc = ScreenDC();
        // The 110 colours and their 110 inverses make 220, and with the 16 VGA entries 236. Blue
        // is 0x41 in the pattern and 0xBE once inverted, so the two sets cannot share a colour.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) SetPixel(dc, x, y, RGB(x % 10 * 25 + 3, y % 11 * 23 + 5, 0x41));
        win16::gdi::CloseDisplayDC(dc);
        // Takes away the damage of the pattern itself, so that it does not mix with what the test
        // draws.
        win16::gdi::TakeDamage();
    }
};

TEST_F(Rects, FillRectPaintsLeftAndTopButNotRightAndBottom) {
    HDC screen = ScreenDC();
    RECT r{5, 6, 9, 8};
    HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(FillRect(screen, &r, brush), 1);
    EXPECT_TRUE(AreaIs({5, 6, 9, 8}, 0x123456));
    // The rectangle is 4 wide and 2 high. AreaIs shows that it is filled, and the count of 8 over
    // the screen that nothing outside it is.
    EXPECT_EQ(CountScreen(0x123456), 8);
    EXPECT_EQ(win16::gdi::TakeDamage(), (std::vector<IRect>{{5, 6, 9, 8}}));
}

TEST_F(Rects, AnEmptyRectanglePaintsNothing) {
    HDC screen = ScreenDC();
    // No width, no height, left and right swapped, top and bottom swapped. Swapped edges are not
    // put in order: they count as empty, and the call still answers 1.
    const RECT empties[] = {{5, 5, 5, 9}, {5, 5, 9, 5}, {9, 5, 5, 9}, {5, 9, 9, 5}};
    for (const RECT& r : empties) EXPECT_EQ(FillRect(screen, &r, GetStockObject(WHITE_BRUSH)), 1);
    EXPECT_EQ(CountScreen(0xFFFFFF), 0);
    EXPECT_TRUE(win16::gdi::TakeDamage().empty());
}

TEST_F(Rects, FillRectWithTheNullBrushOrNoBrush) {
    HDC screen = ScreenDC();
    RECT r{0, 0, 10, 10};
    // The null brush is a valid brush that paints nothing, hence 1. The calls below answer 0
    // because a handle or the rectangle itself is not usable.
    EXPECT_EQ(FillRect(screen, &r, GetStockObject(NULL_BRUSH)), 1);
    EXPECT_EQ(FillRect(screen, &r, GetStockObject(BLACK_PEN)), 0) << "a pen is no brush";
    EXPECT_EQ(FillRect(screen, &r, 0x7777), 0);
    EXPECT_EQ(FillRect(screen, nullptr, GetStockObject(WHITE_BRUSH)), 0);
    EXPECT_EQ(FillRect(0x7777, &r, GetStockObject(WHITE_BRUSH)), 0);
    // One count at the end covers the five calls: had one of them painted, fewer pixels would be
    // black.
    EXPECT_EQ(CountScreen(0), kWidth * kHeight);
}

TEST_F(Rects, InvertRectTwiceRestoresTheScreen) {
    Speckle();
    const std::vector<uint32_t> original = ScreenCopy();
    HDC screen = ScreenDC();
    RECT r{3, 4, 20, 11};
    InvertRect(screen, &r);
    // Checks the first and the last pixel inside, (3, 4) and (19, 10), then (20, 10), which the
    // right edge leaves out.
    EXPECT_EQ(Screen(3, 4), original[4 * kWidth + 3] ^ 0xFFFFFF);
    EXPECT_EQ(Screen(19, 10), original[10 * kWidth + 19] ^ 0xFFFFFF);
    EXPECT_EQ(Screen(20, 10), original[10 * kWidth + 20]);
    InvertRect(screen, &r);
    EXPECT_EQ(ScreenCopy(), original);
}

TEST_F(Rects, FrameRectDrawsAOnePixelBorder) {
    HDC screen = ScreenDC();
    RECT r{2, 3, 8, 7};
    EXPECT_EQ(FrameRect(screen, &r, GetStockObject(WHITE_BRUSH)), 1);
    for (int x = 2; x < 8; ++x) {
        EXPECT_EQ(Screen(x, 3), 0xFFFFFFu);
        EXPECT_EQ(Screen(x, 6), 0xFFFFFFu);
    }
    for (int y = 3; y < 7; ++y) {
        EXPECT_EQ(Screen(2, y), 0xFFFFFFu);
        EXPECT_EQ(Screen(7, y), 0xFFFFFFu);
    }
    EXPECT_TRUE(AreaIs({3, 4, 7, 6}, 0)) << "the inside stays";
    // The top and bottom rows have 6 pixels each; the left and right columns add only 2 each,
    // since their corners are already counted.
    EXPECT_EQ(CountScreen(0xFFFFFF), 2 * 6 + 2 * 2);
}

TEST_F(Rects, DrawFocusRectIsDottedAndTakesItselfAway) {
    Speckle();
    const std::vector<uint32_t> original = ScreenCopy();
    HDC screen = ScreenDC();
    RECT r{4, 4, 14, 10};
    DrawFocusRect(screen, &r);
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The right and bottom edges are exclusive, so the frame runs through x 13 and y 9. It
            // has 2 * (10 + 6) - 4 = 28 pixels, the corners counted once.
            bool onFrame = (x == 4 || x == 13 || y == 4 || y == 9) && x >= 4 && x < 14 && y >= 4 && y < 10;
            bool differs = Screen(x, y) != original[y * kWidth + x];
            if (differs) {
                ++changed;
                EXPECT_TRUE(onFrame) << x << "," << y;
                EXPECT_EQ(Screen(x, y), original[y * kWidth + x] ^ 0xFFFFFF);
            }
        }
    EXPECT_EQ(changed, 14) << "every other pixel of the 28-pixel frame";
    DrawFocusRect(screen, &r);
    EXPECT_EQ(ScreenCopy(), original);
}

TEST_F(Rects, AFocusRectangleMappedFarBeyondTheScreenDotsOnlyItsVisibleEdges) {
    HDC screen = ScreenDC();
    SetMapMode(screen, MM_ANISOTROPIC);
    SetWindowExt(screen, 1, 1);
    SetViewportExt(screen, 10000, 10000);
    RECT r{0, 0, 3000, 3000};   // thirty million pixels a side
    DrawFocusRect(screen, &r);
    // The right and bottom edges lie far off the screen. Every other pixel of the top row and of
    // the left column is lit, and the 1 taken off is the corner (0, 0), which both edges share.
    EXPECT_EQ(CountScreen(0xFFFFFF), kWidth / 2 + kHeight / 2 - 1) << "the top and left edges, dotted";
    EXPECT_EQ(Screen(0, 0), 0xFFFFFFu);
    EXPECT_EQ(Screen(1, 0), 0u);
    EXPECT_EQ(Screen(0, 2), 0xFFFFFFu);
}

TEST_F(Rects, SetPixelAndGetPixelAnswerInvalidOutsideTheClip) {
    // The DC's origin is at (10, 10) of the screen, while the clip is given in screen coordinates.
    // So (0, 0) is the clip's first pixel, (10, 0) falls on its exclusive right edge at x 20, and
    // (-1, 0) is x 9.
    HDC screen = win16::gdi::OpenDisplayDC({10, 10}, win16::Region(IRect{10, 10, 20, 20}));
    EXPECT_EQ(SetPixel(screen, 0, 0, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(Screen(10, 10), 0x010203u);
    EXPECT_EQ(GetPixel(screen, 0, 0), RGB(1, 2, 3));
    EXPECT_EQ(SetPixel(screen, 10, 0, RGB(1, 2, 3)), 0xFFFFFFFFu) << "x 20 is outside the clip";
    EXPECT_EQ(GetPixel(screen, -1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Screen(20, 10), 0u);
    // Only the one pixel that was set is damaged; the refused SetPixel and the reads add nothing.
    EXPECT_EQ(win16::gdi::TakeDamage(), (std::vector<IRect>{{10, 10, 11, 11}}));
}

}  // namespace
