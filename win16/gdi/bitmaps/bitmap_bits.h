// A bitmap's pixels: 32-bit 0x00RRGGBB, a monochrome bitmap's only black
// and white.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/backend.h"
#include "win16/gdi/screen/screen_palette.h"
#include "win16/geometry.h"

namespace win16::gdi {

struct BitmapBits {
    ISize size;
    std::vector<uint32_t> pixels;
    bool monochrome = false;

    BitmapBits() = default;
    BitmapBits(ISize s, uint32_t fill, bool mono = false)
        : size(s), pixels(static_cast<size_t>(s.width) * s.height, fill), monochrome(mono) {}
    // A copy is another bitmap, with a name of its own; a move keeps it.
    BitmapBits(const BitmapBits& o) : size(o.size), pixels(o.pixels), monochrome(o.monochrome) {}
    BitmapBits& operator=(const BitmapBits& o) {
        if (this != &o) *this = BitmapBits(o);
        return *this;
    }
    BitmapBits(BitmapBits&&) = default;
    BitmapBits& operator=(BitmapBits&&) = default;

    IRect Bounds() const { return {0, 0, size.width, size.height}; }

    // Writable access counts as a change.
    uint32_t* Row(int y) {
        ++version_;
        return pixels.data() + Offset(0, y);
    }
    const uint32_t* Row(int y) const { return pixels.data() + Offset(0, y); }
    uint32_t& At(int x, int y) { return Row(y)[x]; }
    uint32_t At(int x, int y) const { return Row(y)[x]; }
    uint32_t Colour(int x, int y) const { return pixels[Offset(x, y)]; }
    // Writes `colour` at (x, y); true when the pixel changed.
    bool Put(int x, int y, uint32_t colour) {
        uint32_t& at = pixels[Offset(x, y)];
        if (at == colour) return false;
        at = colour;
        ++version_;
        return true;
    }
    // What names this bitmap's pixels while it lives, and changes with
    // every write into them: together, what a display may keep of them.
    ServerBitmap AsServerBitmap() const { return {id_, version_, size, pixels}; }

    // Row y as indices into the screen's palette: made once and kept until
    // the bitmap changes, so a frame blitted again and again is looked up in
    // the palette once.
    const uint8_t* IndexRowFor(ScreenPalette& p, int y) const;
    // Every colour of the bitmap is an entry of the palette, as it is (none
    // drawn as the nearest held).
    bool ExactlyIn(ScreenPalette& p) const {
        IndexRowFor(p, 0);
        return exact_;
    }
    // The pixels as the backend reads them; lives as long as the bitmap
    // keeps its size.
    ScreenView View() const { return ScreenView{size, pixels, {}, {}}; }
    void ReadRow(int y, int x0, int x1, uint32_t* out) const { View().ReadRow(y, x0, x1, out); }

private:
    size_t Offset(int x, int y) const { return static_cast<size_t>(y) * size.width + x; }

    static uint64_t NextId() {
        static uint64_t last = 0;
        return ++last;
    }
    uint64_t id_ = NextId();
    uint64_t version_ = 0;
    mutable uint64_t indexedVersion_ = 0;
    mutable const ScreenPalette* indexedFor_ = nullptr;
    mutable std::vector<uint8_t> asIndices_;
    mutable bool exact_ = true;
};

// Bitmaps larger than this many pixels are refused rather than allocated.
inline constexpr int64_t kMaxSurfacePixels = 16 * 1024 * 1024;
inline constexpr int kMaxSurfaceSide = 16384;

constexpr bool AcceptableSurfaceSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide &&
           width * height <= kMaxSurfacePixels;
}

}  // namespace win16::gdi
