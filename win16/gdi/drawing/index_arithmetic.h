// Bit arithmetic on colours as the era's four-plane display did it: on the
// screen the bits are those of the colour's index among the sixteen, so an
// inversion turns light grey into dark grey and every result is one of the
// sixteen; in a bitmap they are the colour's own.
#pragma once

#include <cstdint>

#include "win16/gdi/surface.h"

namespace win16::gdi {

// `colour` with every bit flipped.
uint32_t InvertedOn(const Surface& s, uint32_t colour);

// Raster operation `rop` (its index, 0-255) of pattern, source and
// destination.
uint32_t RopOn(const Surface& s, uint8_t rop, uint32_t pattern, uint32_t source, uint32_t destination);

}  // namespace win16::gdi
