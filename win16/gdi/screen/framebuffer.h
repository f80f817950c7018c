// The screen's pixels: one byte a pixel, an index into the screen's
// palette, in pages that stay zero (black) and cost nothing until written.
// A row is written only through WriteRow, which first tells the rows kept
// as shown what is about to change, or through Restore.
#pragma once

#include <cstdint>
#include <cstring>

#include "win16/backend.h"
#include "win16/gdi/screen/zero_pages.h"
#include "win16/gdi/screen/screen_palette.h"
#include "win16/gdi/screen/shown_rows.h"
#include "win16/geometry.h"

namespace win16::gdi {

class Framebuffer {
public:
    Framebuffer() = default;
    // `size` large, every pixel `fill`; `shown` is told of every write.
    Framebuffer(ISize size, ScreenPalette& palette, ShownRows& shown, uint32_t fill)
        : size_(size), indices_(static_cast<size_t>(size.width) * size.height), palette_(&palette), shown_(&shown) {
        // Black is index 0, what fresh pages hold: only another colour
        // writes the screen whole.
        if (uint8_t index = palette.IndexOf(fill); index != 0) {
            std::memset(indices_.data(), index, indices_.size());
            written_ = Bounds();
        }
    }

    ISize Size() const { return size_; }
    IRect Bounds() const { return {0, 0, size_.width, size_.height}; }
    ScreenPalette& Palette() const { return *palette_; }
    const ShownRows& Shown() const { return *shown_; }

    const uint8_t* IndexRow(int y) const { return indices_.data() + Offset(0, y); }
    // Row y, of which pixels [x0, x1) are about to be written.
    uint8_t* WriteRow(int y, int x0, int x1) {
        uint8_t* row = indices_.data() + Offset(0, y);
        shown_->Writing(y, x0, x1, row);
        Wrote(y, x0, x1);
        return row;
    }
    // Pixels [x0, x1) of row y are set to `colours`, as the display shows
    // them already: nothing is damaged, and the rows kept as shown keep
    // these as shown.
    void Restore(int y, int x0, int x1, const uint32_t* colours) {
        uint8_t* row = indices_.data() + Offset(0, y);
        for (int x = x0; x < x1; ++x) row[x] = palette_->IndexOf(*colours++);
        shown_->Showing(y, x0, x1, row);
        Wrote(y, x0, x1);
    }
    // Outside this rectangle the screen was never written: it is black.
    const IRect& Written() const { return written_; }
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
    ScreenView View() const {
        return ScreenView{size_, {}, {indices_.data(), indices_.size()}, palette_->Colours(), written_};
    }
    void ReadRow(int y, int x0, int x1, uint32_t* out) const { View().ReadRow(y, x0, x1, out); }

private:
    size_t Offset(int x, int y) const { return static_cast<size_t>(y) * size_.width + x; }

    void Wrote(int y, int x0, int x1) { written_ = written_.Union({x0, y, x1, y + 1}); }

    ISize size_;
    ZeroPages indices_;
    IRect written_;
    ScreenPalette* palette_ = nullptr;
    ShownRows* shown_ = nullptr;
};

}  // namespace win16::gdi
