// A rectangle of 32-bit 0x00RRGGBB pixels: the screen, or a bitmap's bits.
// A monochrome surface holds only black and white.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "win16/geometry.h"

namespace win16::gdi {

struct Surface {
    ISize size;
    std::vector<uint32_t> pixels;
    bool monochrome = false;

    Surface() = default;
    Surface(ISize s, uint32_t fill, bool mono = false)
        : size(s), pixels(static_cast<size_t>(s.width) * s.height, fill), monochrome(mono) {}

    IRect Bounds() const { return {0, 0, size.width, size.height}; }
    uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * size.width; }
    const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * size.width; }
    uint32_t& At(int x, int y) { return Row(y)[x]; }
    uint32_t At(int x, int y) const { return Row(y)[x]; }
};

// Bitmaps larger than this many pixels are refused rather than allocated.
inline constexpr int64_t kMaxSurfacePixels = 16 * 1024 * 1024;
inline constexpr int kMaxSurfaceSide = 16384;

constexpr bool AcceptableSurfaceSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide &&
           width * height <= kMaxSurfacePixels;
}

}  // namespace win16::gdi
