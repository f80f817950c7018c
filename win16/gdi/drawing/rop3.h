// Ternary raster operations. The operation index (bits 16..23 of a ROP code)
// is a truth table: bit (P·4 + S·2 + D) gives the result for pattern bit P,
// source bit S and destination bit D, applied to every bit of a pixel.
#pragma once

#include <cstdint>

#include "win16/gdi/colour.h"

namespace win16::gdi {

constexpr uint8_t RopIndex(uint32_t rop) { return static_cast<uint8_t>((rop >> 16) & 0xFF); }

constexpr uint32_t ApplyRop3(uint8_t index, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!((index >> i) & 1)) continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r & kColourBits;
}

constexpr bool RopUsesSource(uint8_t index) { return ((index >> 2) & 0x33) != (index & 0x33); }
constexpr bool RopUsesPattern(uint8_t index) { return ((index >> 4) & 0x0F) != (index & 0x0F); }

}  // namespace win16::gdi
