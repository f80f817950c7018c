// Colours as the module names them (COLORREF, 0x00BBGGRR) and as surfaces
// store them (0x00RRGGBB).
#pragma once

#include <cstdint>

#include "windows.h"

namespace win16::gdi {

inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kColourBits = 0xFFFFFF;
inline constexpr COLORREF kInvalidColour = 0xFFFFFFFF;

// The high byte of a COLORREF selects palette matching on palette devices;
// a true-colour surface has no palette, so only the RGB bytes count.
constexpr uint32_t PixelFromColorRef(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

constexpr COLORREF ColorRefFromPixel(uint32_t p) {
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

// The nearer of black and white, as a monochrome bitmap stores a colour.
constexpr uint32_t ToMonochrome(uint32_t p) {
    uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? kWhite : kBlack;
}

}  // namespace win16::gdi
