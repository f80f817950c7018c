// The screen's pixels: one byte a pixel, an index into the screen's
// palette, in large pages where the system gives them. A row is written
// only through WriteRow, which first tells the rows kept as shown what is
// about to change.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/backend.h"
#include "win16/gdi/screen/large_pages.h"
#include "win16/gdi/screen/screen_palette.h"
#include "win16/gdi/screen/shown_rows.h"
#include "win16/geometry.h"

namespace win16::gdi {

class Framebuffer {
public:
    Framebuffer() = default;
    // `size` large, every pixel `fill`; `shown` is told of every write.
    Framebuffer(ISize size, ScreenPalette& palette, ShownRows& shown, uint32_t fill)
        : size_(size),
          indices_(static_cast<size_t>(size.width) * size.height, palette.IndexOf(fill)),
          palette_(&palette),
          shown_(&shown) {}

    ISize Size() const { return size_; }
    IRect Bounds() const { return {0, 0, size_.width, size_.height}; }
    ScreenPalette& Palette() const { return *palette_; }
    const ShownRows& Shown() const { return *shown_; }

    const uint8_t* IndexRow(int y) const { return indices_.data() + Offset(0, y); }
    // Row y, of which pixels [x0, x1) are about to be written.
    uint8_t* WriteRow(int y, int x0, int x1) {
        uint8_t* row = indices_.data() + Offset(0, y);
        shown_->Writing(y, x0, x1, row);
        return row;
    }
    uint32_t Colour(int x, int y) const { return palette_->Colour(indices_[Offset(x, y)]); }
    // Writes `colour` at (x, y); true when the pixel changed.
    bool Put(int x, int y, uint32_t colour) {
        uint8_t index = palette_->IndexOf(colour);
        if (indices_[Offset(x, y)] == index) return false;
        WriteRow(y, x, x + 1)[x] = index;
        return true;
    }
    // The pixels as the backend reads them; lives as long as the screen
    // keeps its size.
    ScreenView View() const { return ScreenView{size_, {}, indices_, palette_->Colours()}; }
    void ReadRow(int y, int x0, int x1, uint32_t* out) const { View().ReadRow(y, x0, x1, out); }

private:
    size_t Offset(int x, int y) const { return static_cast<size_t>(y) * size_.width + x; }

    ISize size_;
    std::vector<uint8_t, LargePageAllocator<uint8_t>> indices_;
    ScreenPalette* palette_ = nullptr;
    ShownRows* shown_ = nullptr;
};

}  // namespace win16::gdi
