// Inversion and the bit-wise raster operations on the screen work on the
// colour's index among the sixteen, as the era's four-plane display did:
// every result is one of the sixteen.
#include <array>
#include <set>

#include "gdi_fixture.h"

namespace {

using gdi_test::GdiTest;

// The sixteen in index order: each is the inverse of the one 15 - i.
constexpr std::array<uint32_t, 16> kSixteen = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

COLORREF Ref(uint32_t rgb) { return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); }

class SixteenColours : public GdiTest {
protected:
    void Fill(HDC dc, const RECT& r, uint32_t rgb) {
        HBRUSH b = CreateSolidBrush(Ref(rgb));
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
};

TEST_F(SixteenColours, EachInvertsToTheColourOfTheComplementedIndex) {
    HDC dc = ScreenDC();
    for (size_t i = 0; i < kSixteen.size(); ++i) {
        const RECT r{0, 0, 4, 4};
        Fill(dc, r, kSixteen[i]);
        InvertRect(dc, &r);
        EXPECT_TRUE(AreaIs({0, 0, 4, 4}, kSixteen[15 - i])) << "InvertRect of index " << i;
        PatBlt(dc, 0, 0, 4, 4, DSTINVERT);
        EXPECT_TRUE(AreaIs({0, 0, 4, 4}, kSixteen[i])) << "DSTINVERT back, index " << i;
    }
    win16::gdi::CloseDisplayDC(dc);
}

TEST_F(SixteenColours, PatternAndDestinationCombineByIndex) {
    HDC dc = ScreenDC();
    const struct {
        const char* name;
        DWORD rop;
        uint32_t pattern, destination, expected;
    } cases[] = {
        // light grey (7) XOR red (9) is index 14, cyan; not 0x3FC0C0
        {"PATINVERT", PATINVERT, 0xC0C0C0, 0xFF0000, 0x00FFFF},
        // dark grey (8) OR dark red (1) is index 9, red; not 0x808080
        {"pattern OR destination", 0x00FA0089, 0x808080, 0x800000, 0xFF0000},
        // light grey (7) AND NOT dark grey (8) is index 7; not 0x404040
        {"pattern AND NOT destination", 0x00500325, 0xC0C0C0, 0x808080, 0xC0C0C0},
    };
    for (const auto& c : cases) {
        Fill(dc, {0, 0, 4, 4}, c.destination);
        HBRUSH b = CreateSolidBrush(Ref(c.pattern));
        HGDIOBJ old = SelectObject(dc, b);
        EXPECT_TRUE(PatBlt(dc, 0, 0, 4, 4, c.rop)) << c.name;
        SelectObject(dc, old);
        DeleteObject(b);
        EXPECT_TRUE(AreaIs({0, 0, 4, 4}, c.expected)) << c.name;
    }
    win16::gdi::CloseDisplayDC(dc);
}

TEST_F(SixteenColours, AFocusRectangleOverTheButtonFaceStaysInTheSixteen) {
    HDC dc = ScreenDC();
    Fill(dc, {0, 0, 20, 20}, 0xC0C0C0);
    const RECT r{2, 2, 18, 18};
    DrawFocusRect(dc, &r);
    const std::set<uint32_t> sixteen(kSixteen.begin(), kSixteen.end());
    std::set<uint32_t> seen;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) seen.insert(Screen(x, y));
    for (uint32_t p : seen) EXPECT_TRUE(sixteen.count(p)) << std::hex << p;
    EXPECT_TRUE(seen.count(0x808080)) << "the dots are the face inverted";
    win16::gdi::CloseDisplayDC(dc);
}

}  // namespace
