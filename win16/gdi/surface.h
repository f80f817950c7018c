// A rectangle of pixels: a bitmap's bits as 32-bit 0x00RRGGBB (a monochrome
// surface holds only black and white), or the screen's as one byte a pixel,
// an index into the screen's palette.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "win16/backend.h"
#include "win16/gdi/screen/large_pages.h"
#include "win16/gdi/screen/screen_palette.h"
#include "win16/gdi/screen/shown_rows.h"
#include "win16/geometry.h"

namespace win16::gdi {

struct Surface {
    ISize size;
    std::vector<uint32_t> pixels;   // a bitmap's
    std::vector<uint8_t, LargePageAllocator<uint8_t>> indices;   // the screen's
    ScreenPalette* palette = nullptr;   // set for the screen
    ShownRows* shown = nullptr;         // told of the screen's rows before they are written
    bool monochrome = false;

    Surface() = default;
    Surface(ISize s, uint32_t fill, bool mono = false)
        : size(s), pixels(static_cast<size_t>(s.width) * s.height, fill), monochrome(mono) {}
    // An indexed surface, every pixel `fill`.
    Surface(ISize s, ScreenPalette& p, uint32_t fill)
        : size(s), indices(static_cast<size_t>(s.width) * s.height, p.IndexOf(fill)), palette(&p) {}

    IRect Bounds() const { return {0, 0, size.width, size.height}; }
    bool Indexed() const { return palette != nullptr; }

    // 32-bit rows, of a bitmap only. Writable access counts as a change.
    uint32_t* Row(int y) {
        ++version_;
        return pixels.data() + Offset(0, y);
    }
    const uint32_t* Row(int y) const { return pixels.data() + Offset(0, y); }
    uint32_t& At(int x, int y) { return Row(y)[x]; }
    uint32_t At(int x, int y) const { return Row(y)[x]; }
    // Index rows, of the screen only; say what will be written first
    // (WillWrite).
    uint8_t* IndexRow(int y) { return indices.data() + Offset(0, y); }
    void WillWrite(int y, int x0, int x1) {
        if (shown) shown->Writing(y, x0, x1, indices.data() + Offset(0, y));
    }
    const uint8_t* IndexRow(int y) const { return indices.data() + Offset(0, y); }

    // Either kind, as colours.
    uint32_t Colour(int x, int y) const { return palette ? palette->Colour(indices[Offset(x, y)]) : pixels[Offset(x, y)]; }
    // Writes `colour` at (x, y); true when the pixel changed.
    bool Put(int x, int y, uint32_t colour) {
        if (palette) {
            uint8_t index = palette->IndexOf(colour);
            uint8_t& at = indices[Offset(x, y)];
            if (at == index) return false;
            WillWrite(y, x, x + 1);
            at = index;
            return true;
        }
        uint32_t& at = pixels[Offset(x, y)];
        if (at == colour) return false;
        at = colour;
        ++version_;
        return true;
    }
    // Row y of a bitmap as indices into the screen's palette: made once and
    // kept until the bitmap changes, so a frame blitted again and again is
    // looked up in the palette once.
    const uint8_t* IndexRowFor(ScreenPalette& p, int y) const;
    // The pixels as the backend reads them; lives as long as the surface
    // keeps its size.
    ScreenView View() const;
    void ReadRow(int y, int x0, int x1, uint32_t* out) const { View().ReadRow(y, x0, x1, out); }

private:
    size_t Offset(int x, int y) const { return static_cast<size_t>(y) * size.width + x; }

    uint64_t version_ = 0;
    mutable uint64_t indexedVersion_ = 0;
    mutable const ScreenPalette* indexedFor_ = nullptr;
    mutable std::vector<uint8_t> asIndices_;
};

// Bitmaps larger than this many pixels are refused rather than allocated.
inline constexpr int64_t kMaxSurfacePixels = 16 * 1024 * 1024;
inline constexpr int kMaxSurfaceSide = 16384;

constexpr bool AcceptableSurfaceSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide &&
           width * height <= kMaxSurfacePixels;
}

}  // namespace win16::gdi
