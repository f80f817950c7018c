// The screen's palette: the VGA colours first, other colours taken as they
// are drawn and never changed, the nearest once all 256 are taken; and the
// screen as one byte a pixel, read back as colours.
#include <set>
#include <vector>

#include "gdi_fixture.h"
#include "win16/gdi/screen/screen_palette.h"

namespace {

using gdi_test::GdiTest;
using win16::gdi::ScreenPalette;

// Colours no VGA entry holds, all different.
uint32_t Fresh(int i) { return 0x010000u * uint32_t(i / 16 + 1) + 0x000100u * uint32_t(i % 16 + 1) + 0x21u; }

TEST(ScreenPalette, StartsWithTheVgaColoursInTheirOrder) {
    ScreenPalette p;
    const uint32_t vga[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(p.Colour(uint8_t(i)), vga[i]) << i;
        EXPECT_EQ(p.IndexOf(vga[i]), i) << i;
    }
    EXPECT_EQ(p.Taken(), 16);
}

TEST(ScreenPalette, NewColoursTakeTheNextEntriesAndKeepThem) {
    ScreenPalette p;
    for (int i = 0; i < 200; ++i) EXPECT_EQ(p.IndexOf(Fresh(i)), 16 + i) << i;
    // Asked again, long after the cache has forgotten them, and with the
    // high byte of a COLORREF-like value set: the same entries.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(p.IndexOf(Fresh(i)), 16 + i) << i;
        EXPECT_EQ(p.IndexOf(0x02000000u | Fresh(i)), 16 + i) << i;
    }
    EXPECT_EQ(p.Taken(), 216);
}

TEST(ScreenPalette, WhenFullANewColourIsTheNearestHeldAndNothingChanges) {
    ScreenPalette p;
    for (int i = 0; i < 240; ++i) p.IndexOf(Fresh(i));
    ASSERT_EQ(p.Taken(), 256);
    const auto before = p.Colours();
    struct Case {
        uint32_t colour;
        uint32_t nearest;
    };
    const Case cases[] = {
        {0xFE0101, 0xFF0000},           // next to bright red
        {0x010203, 0x000000},           // next to black
        {Fresh(100) + 1, Fresh(100)},   // next to a colour taken as drawn
        {0xF0F0F0, 0xFFFFFF},
    };
    for (const Case& c : cases) EXPECT_EQ(p.Colour(p.IndexOf(c.colour)), c.nearest) << std::hex << c.colour;
    EXPECT_EQ(p.Taken(), 256);
    EXPECT_EQ(p.Colours(), before) << "no entry changes once taken";
}

class IndexedScreen : public GdiTest {};

TEST_F(IndexedScreen, KeepsOneByteAPixelAndReadsBackAsColours) {
    HDC dc = ScreenDC();
    SetPixel(dc, 3, 2, RGB(0x12, 0x34, 0x56));
    RECT r{10, 10, 20, 12};
    FillRect(dc, &r, GetStockObject(LTGRAY_BRUSH));
    const win16::ScreenView view = win16::gdi::Screen();
    EXPECT_EQ(view.indices.size(), size_t(kWidth) * kHeight);
    EXPECT_TRUE(view.pixels.empty()) << "no 32-bit copy of the screen";
    EXPECT_EQ(view.palette.size(), 256u);
    EXPECT_EQ(view.At(3, 2), 0x123456u);
    EXPECT_EQ(view.At(15, 11), 0xC0C0C0u);
    EXPECT_EQ(view.indices[size_t(11) * kWidth + 15], 7) << "light grey is VGA entry 7";
    std::vector<uint32_t> row(8);
    view.ReadRow(2, 1, 9, row.data());
    EXPECT_EQ(row, (std::vector<uint32_t>{0, 0, 0x123456, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GetPixel(dc, 3, 2), RGB(0x12, 0x34, 0x56));
}

// While the palette has room, inverting computes on the colours: twice
// restores every pixel exactly, whatever they were.
TEST_F(IndexedScreen, XorTwiceRestoresTheScreenWhileThePaletteHasRoom) {
    HDC dc = ScreenDC();
    for (int i = 0; i < 100; ++i) SetPixel(dc, i % kWidth, i / kWidth, Fresh(i));
    const std::vector<uint32_t> before = ScreenCopy();
    RECT all{0, 0, kWidth, kHeight};
    InvertRect(dc, &all);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Screen(i % kWidth, i / kWidth), before[size_t(i)] ^ 0xFFFFFF) << "exact too, " << i;
    InvertRect(dc, &all);
    EXPECT_EQ(ScreenCopy(), before);
}

// Past 256 colours a drawing shows the nearest colour held, and what it
// reports (SetPixel, GetPixel) is what the screen shows.
TEST_F(IndexedScreen, PastTheLastEntryColoursDrawAsTheNearestHeld) {
    HDC dc = ScreenDC();
    std::set<uint32_t> shown;
    for (int i = 0; i < 300; ++i) {
        uint32_t colour = 0x000101u * uint32_t(i % 64 * 4) + 0x010000u * uint32_t(i / 64 * 50);   // 0x00RRGGBB
        COLORREF asked = RGB(colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF);
        COLORREF set = SetPixel(dc, i % kWidth, i / kWidth, asked);
        EXPECT_EQ(GetPixel(dc, i % kWidth, i / kWidth), set) << i;
        if (i < 200) {
            EXPECT_EQ(set, asked) << "room left: drawn exactly, " << i;
        }
        shown.insert(Screen(i % kWidth, i / kWidth));
    }
    EXPECT_LE(shown.size(), 256u);
    EXPECT_GT(shown.size(), 200u);
}

}  // namespace
