#include "win16/gdi/drawing/index_arithmetic.h"

#include "win16/gdi/colour.h"
#include "win16/gdi/drawing/rop3.h"
#include "win16/gdi/screen/screen_palette.h"

namespace win16::gdi {
namespace {

constexpr uint32_t kIndexBits = ScreenPalette::kVgaEntries - 1;

// The colour's index among the sixteen, or -1 for any other colour.
int VgaIndex(const ScreenPalette& palette, uint32_t colour) {
    for (int i = 0; i < ScreenPalette::kVgaEntries; ++i)
        if (palette.Colour(static_cast<uint8_t>(i)) == (colour & kColourBits)) return i;
    return -1;
}

}  // namespace

// A colour outside the sixteen (only a program asking for one draws it)
// keeps the arithmetic on its own bits: it was not one of them before.
uint32_t InvertedOn(const Surface& s, uint32_t colour) {
    const int index = s.Indexed() ? VgaIndex(s.screen->Palette(), colour) : -1;
    if (index < 0) return colour ^ kColourBits;
    return s.screen->Palette().Colour(static_cast<uint8_t>(static_cast<uint32_t>(index) ^ kIndexBits));
}

uint32_t RopOn(const Surface& s, uint8_t rop, uint32_t pattern, uint32_t source, uint32_t destination) {
    if (!s.Indexed()) return ApplyRop3(rop, pattern, source, destination);
    const ScreenPalette& palette = s.screen->Palette();
    const int p = VgaIndex(palette, pattern), src = VgaIndex(palette, source), d = VgaIndex(palette, destination);
    if (p < 0 || src < 0 || d < 0) return ApplyRop3(rop, pattern, source, destination);
    const uint32_t index = ApplyRop3(rop, static_cast<uint32_t>(p), static_cast<uint32_t>(src), static_cast<uint32_t>(d));
    return palette.Colour(static_cast<uint8_t>(index & kIndexBits));
}

}  // namespace win16::gdi
