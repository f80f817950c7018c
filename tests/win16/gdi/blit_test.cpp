// BitBlt and PatBlt: copies between memory and display contexts, clipping,
// damage, and the raster operations.
#include <vector>

#include "gdi_fixture.h"

namespace {

using gdi_test::GdiTest;
using win16::IRect;
using win16::Region;

class Blits : public GdiTest {
protected:
    // A memory context holding a colour bitmap whose pixel (x, y) is
    // Pattern(x, y).
    HDC PatternedBitmap(int width, int height) {
        std::vector<uint32_t> bits;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) bits.push_back(Pattern(x, y));
        HDC mem = CreateCompatibleDC(0);
        SelectObject(mem, CreateBitmap(width, height, 1, 32, bits.data()));
        return mem;
    }
    // A different colour at every pixel of a 15 × 15 tile: they fit the
    // screen's 256.
    static uint32_t Pattern(int x, int y) {
        return uint32_t(x % 15 * 17 + 1) << 16 | uint32_t(y % 15 * 17 + 1) << 8 | 0x40u;
    }
};

TEST_F(Blits, SrcCopyPutsTheBitmapOnTheScreenAtTheContextsOrigin) {
    HDC mem = PatternedBitmap(6, 4);
    HDC screen = ScreenDC({10, 20});   // logical (0, 0) lands on screen (10, 20)
    ASSERT_TRUE(BitBlt(screen, 3, 2, 6, 4, mem, 0, 0, SRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) ASSERT_EQ(Screen(13 + x, 22 + y), Pattern(x, y)) << x << "," << y;
    EXPECT_EQ(Screen(12, 22), 0u);
    EXPECT_EQ(Screen(19, 22), 0u);
    EXPECT_EQ(win16::gdi::TakeDamage(), (std::vector<IRect>{{13, 22, 19, 26}}));
    EXPECT_TRUE(win16::gdi::TakeDamage().empty()) << "taking the damage clears it";
}

TEST_F(Blits, TheClipKeepsTheBlitOutOfAnExcludedRectangle) {
    Region clip(IRect{0, 0, kWidth, kHeight});
    const IRect hole{20, 10, 30, 20};
    clip.Subtract(hole);
    HDC screen = win16::gdi::OpenDisplayDC({0, 0}, clip);
    HDC mem = PatternedBitmap(40, 30);
    ASSERT_TRUE(BitBlt(screen, 0, 0, 40, 30, mem, 0, 0, SRCCOPY));

    EXPECT_TRUE(AreaIs(hole, 0)) << "the hole is untouched";
    EXPECT_EQ(Screen(19, 15), Pattern(19, 15));
    EXPECT_EQ(Screen(30, 15), Pattern(30, 15));
    EXPECT_EQ(Screen(25, 9), Pattern(25, 9));
    EXPECT_EQ(Screen(25, 20), Pattern(25, 20));
    EXPECT_EQ(Screen(40, 5), 0u) << "right of the blit";

    // The damage covers all that changed and none of the hole.
    auto damage = win16::gdi::TakeDamage();
    ASSERT_FALSE(damage.empty());
    for (const auto& d : damage) EXPECT_TRUE(d.Intersect(hole).Empty());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            if (hole.Contains({x, y})) continue;
            bool covered = false;
            for (const auto& d : damage) covered = covered || d.Contains({x, y});
            ASSERT_TRUE(covered) << x << "," << y;
        }
}

TEST_F(Blits, ABlitOffTheScreenOrPastTheSourceDrawsOnlyWhatExists) {
    HDC mem = PatternedBitmap(10, 10);
    HDC screen = ScreenDC();
    // Half off the bottom-right corner of the screen.
    ASSERT_TRUE(BitBlt(screen, kWidth - 4, kHeight - 3, 10, 10, mem, 0, 0, SRCCOPY));
    EXPECT_EQ(Screen(kWidth - 1, kHeight - 1), Pattern(3, 2));
    EXPECT_EQ(win16::gdi::TakeDamage(), (std::vector<IRect>{{kWidth - 4, kHeight - 3, kWidth, kHeight}}));
    // Off the top-left, with the source window sliding in from outside the
    // bitmap: only the overlap of both is drawn.
    ASSERT_TRUE(BitBlt(screen, -2, 0, 8, 4, mem, -3, 8, SRCCOPY));
    EXPECT_EQ(Screen(1, 0), Pattern(0, 8)) << "source x -3 + 3 = 0 lands at x 1";
    EXPECT_EQ(Screen(1, 1), Pattern(0, 9));
    EXPECT_EQ(Screen(0, 0), 0u) << "no source left of the bitmap";
    EXPECT_EQ(Screen(1, 2), 0u) << "no source below the bitmap";
}

TEST_F(Blits, OverlappingCopiesOnOneSurfaceMoveThePicture) {
    HDC screen = ScreenDC();
    HDC mem = PatternedBitmap(12, 12);
    BitBlt(screen, 4, 4, 12, 12, mem, 0, 0, SRCCOPY);
    // Down and to the right by three, over itself.
    ASSERT_TRUE(BitBlt(screen, 7, 7, 12, 12, screen, 4, 4, SRCCOPY));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(Screen(7 + x, 7 + y), Pattern(x, y)) << x << "," << y;
    // And back up-left onto the original place.
    ASSERT_TRUE(BitBlt(screen, 4, 4, 12, 12, screen, 7, 7, SRCCOPY));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(Screen(4 + x, 4 + y), Pattern(x, y)) << x << "," << y;
}

// One pixel each of destination, source and brush, combined by every raster
// operation the platform names.
TEST_F(Blits, RasterOperationsCombineSourceDestinationAndBrush) {
    const uint32_t d = 0x33CC0F, s = 0x5A0FF0, p = 0x0F55AA;   // 0x00RRGGBB
    const uint32_t all = 0xFFFFFF;
    struct Case {
        const char* name;
        DWORD rop;
        uint32_t expected;
    };
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, s},
        {"SRCPAINT", SRCPAINT, s | d},
        {"SRCAND", SRCAND, s & d},
        {"SRCINVERT", SRCINVERT, s ^ d},
        {"SRCERASE", SRCERASE, s & (~d & all)},
        {"NOTSRCCOPY", NOTSRCCOPY, ~s & all},
        {"PATCOPY", PATCOPY, p},
        {"PATINVERT", PATINVERT, p ^ d},
        {"DSTINVERT", DSTINVERT, ~d & all},
        {"BLACKNESS", BLACKNESS, 0},
        {"WHITENESS", WHITENESS, all},
    };
    auto onePixel = [](uint32_t pixel) {
        HDC dc = CreateCompatibleDC(0);
        SelectObject(dc, CreateBitmap(1, 1, 1, 32, &pixel));
        return dc;
    };
    HDC src = onePixel(s);
    for (const auto& c : cases) {
        HDC dst = onePixel(d);
        // p as a COLORREF: 0x00BBGGRR.
        SelectObject(dst, CreateSolidBrush(RGB(p >> 16, (p >> 8) & 0xFF, p & 0xFF)));
        ASSERT_TRUE(BitBlt(dst, 0, 0, 1, 1, src, 0, 0, c.rop)) << c.name;
        COLORREF got = GetPixel(dst, 0, 0);
        EXPECT_EQ(got, RGB(c.expected >> 16, (c.expected >> 8) & 0xFF, c.expected & 0xFF)) << c.name;
    }
}

TEST_F(Blits, OperationsWithoutASourceNeedNoSourceContext) {
    HDC screen = ScreenDC();
    EXPECT_TRUE(BitBlt(screen, 0, 0, 4, 4, 0, 0, 0, WHITENESS));
    EXPECT_TRUE(AreaIs({0, 0, 4, 4}, 0xFFFFFF));
    EXPECT_FALSE(BitBlt(screen, 0, 0, 4, 4, 0, 0, 0, SRCCOPY)) << "a copy needs a source";
    EXPECT_FALSE(BitBlt(0, 0, 0, 4, 4, screen, 0, 0, SRCCOPY));
    SelectObject(screen, GetStockObject(GRAY_BRUSH));
    EXPECT_TRUE(PatBlt(screen, 2, 2, 3, 3, PATCOPY));
    EXPECT_TRUE(AreaIs({2, 2, 5, 5}, 0x808080));
    EXPECT_TRUE(PatBlt(screen, 2, 2, 3, 3, DSTINVERT));
    EXPECT_TRUE(AreaIs({2, 2, 5, 5}, 0xC0C0C0)) << "dark grey's index inverted is light grey's";
    EXPECT_FALSE(PatBlt(screen, 0, 0, 1, 1, SRCCOPY)) << "PatBlt takes no source";
    SelectObject(screen, GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(PatBlt(screen, 0, 0, 4, 4, PATCOPY));
    EXPECT_EQ(Screen(0, 0), 0xFFFFFFu) << "the null brush paints nothing";
}

TEST_F(Blits, MonochromeBitmapsTakeTheTextAndBackgroundColours) {
    // Rows of whole words, leftmost pixel in the high bit, 1 for white.
    const uint8_t bits[] = {0b10100000, 0, 0b01000000, 0};
    HDC mono = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 1, bits);
    SelectObject(mono, bitmap);
    HDC screen = ScreenDC();
    SetTextColor(screen, RGB(255, 0, 0));
    SetBkColor(screen, RGB(0, 0, 255));
    ASSERT_TRUE(BitBlt(screen, 0, 0, 3, 2, mono, 0, 0, SRCCOPY));
    // Black bits take the text colour, white bits the background colour.
    EXPECT_EQ(Screen(0, 0), 0x0000FFu);
    EXPECT_EQ(Screen(1, 0), 0xFF0000u);
    EXPECT_EQ(Screen(2, 0), 0x0000FFu);
    EXPECT_EQ(Screen(0, 1), 0xFF0000u);
    EXPECT_EQ(Screen(1, 1), 0x0000FFu);

    // Back into monochrome: the source's background colour becomes white,
    // every other colour black.
    HDC back = CreateCompatibleDC(0);
    SelectObject(back, CreateBitmap(3, 1, 1, 1, nullptr));
    SetBkColor(screen, RGB(255, 0, 0));
    ASSERT_TRUE(BitBlt(back, 0, 0, 3, 1, screen, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(back, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(back, 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(back, 2, 0), RGB(0, 0, 0));
}

TEST_F(Blits, DrawingIntoAMonochromeBitmapKeepsItBlackAndWhite) {
    HDC mem = CreateCompatibleDC(0);
    HBITMAP mono = CreateCompatibleBitmap(mem, 4, 1);   // like the default bitmap: monochrome
    SelectObject(mem, mono);
    BITMAP bm{};
    GetObject(mono, BITMAP_RECORD_BYTES, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(SetPixel(mem, 0, 0, RGB(200, 200, 200)), RGB(255, 255, 255));
    EXPECT_EQ(SetPixel(mem, 1, 0, RGB(90, 20, 20)), RGB(0, 0, 0));
    RECT r{2, 0, 4, 1};
    FillRect(mem, &r, GetStockObject(LTGRAY_BRUSH));
    EXPECT_EQ(GetPixel(mem, 3, 0), RGB(255, 255, 255));
}

TEST_F(Blits, AFullScreenFillDamagesOnlyWhatItChanges) {
    HDC screen = ScreenDC();
    RECT all{0, 0, kWidth, kHeight};
    FillRect(screen, &all, GetStockObject(BLACK_BRUSH));
    win16::gdi::TakeDamage();
    HDC mem = PatternedBitmap(5, 5);
    BitBlt(screen, 1, 1, 5, 5, mem, 0, 0, SRCCOPY);
    BitBlt(screen, 30, 30, 5, 5, mem, 0, 0, SRCCOPY);
    win16::gdi::TakeDamage();
    FillRect(screen, &all, GetStockObject(BLACK_BRUSH));
    auto damage = win16::gdi::TakeDamage();
    std::sort(damage.begin(), damage.end(), [](const IRect& a, const IRect& b) { return a.top < b.top; });
    // Exactly the two images, where they were drawn since the last fill;
    // nothing between them.
    EXPECT_EQ(damage, (std::vector<IRect>{{1, 1, 6, 6}, {30, 30, 35, 35}}));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(Screen(x, y), 0u) << x << "," << y;
    FillRect(screen, &all, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(win16::gdi::TakeDamage().empty()) << "black over black changes nothing";
}

// A fill over rows that only a fill of its colour touched last skips them;
// any other drawing in a row makes the next fill look at it again.
TEST_F(Blits, AFillRepaintsWhateverWasDrawnSinceTheLastFill) {
    HDC screen = ScreenDC();
    RECT all{0, 0, kWidth, kHeight};
    FillRect(screen, &all, GetStockObject(BLACK_BRUSH));
    SetPixel(screen, 7, 3, RGB(255, 255, 255));
    MoveTo(screen, 0, 20);
    SelectObject(screen, GetStockObject(WHITE_PEN));
    LineTo(screen, kWidth, 20);
    RECT part{10, 40, 20, 50};
    FillRect(screen, &part, GetStockObject(WHITE_BRUSH));
    RECT rows{0, 60, kWidth, 62};
    FillRect(screen, &rows, GetStockObject(GRAY_BRUSH));
    FillRect(screen, &all, GetStockObject(BLACK_BRUSH));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(Screen(x, y), 0u) << x << "," << y;
}

// A row drawn into in more places than GDI keeps apart still has every one
// of them looked at by the next fill, and a fill of another colour across
// the row sees the whole row.
TEST_F(Blits, AFillFindsEveryPlaceARowWasDrawnInto) {
    HDC screen = ScreenDC();
    RECT all{0, 0, kWidth, kHeight};
    FillRect(screen, &all, GetStockObject(BLACK_BRUSH));
    const int xs[] = {0, 9, 17, 30, 41, 52, kWidth - 1};
    for (int x : xs) SetPixel(screen, x, 5, RGB(255, 255, 255));
    RECT overlapping{8, 5, 20, 6};
    FillRect(screen, &overlapping, GetStockObject(GRAY_BRUSH));
    win16::gdi::TakeDamage();
    FillRect(screen, &all, GetStockObject(BLACK_BRUSH));
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(Screen(x, 5), 0u) << x;
    auto damage = win16::gdi::TakeDamage();
    ASSERT_FALSE(damage.empty());
    FillRect(screen, &all, GetStockObject(WHITE_BRUSH));
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(Screen(x, 5), 0xFFFFFFu) << x;
}

}  // namespace
