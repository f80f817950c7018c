// What a drawing draws on: a bitmap's pixels or the screen's, exactly one
// of the two. The calls every drawing makes of either kind go to that one.
#pragma once

#include <cstdint>

#include "win16/gdi/bitmaps/bitmap_bits.h"
#include "win16/gdi/screen/framebuffer.h"
#include "win16/geometry.h"

namespace win16::gdi {

struct Surface {
    BitmapBits* bitmap = nullptr;
    Framebuffer* screen = nullptr;

    Surface() = default;
    explicit Surface(BitmapBits& b) : bitmap(&b) {}
    explicit Surface(Framebuffer& s) : screen(&s) {}

    ISize Size() const { return screen ? screen->Size() : bitmap->size; }
    IRect Bounds() const { return screen ? screen->Bounds() : bitmap->Bounds(); }
    bool Indexed() const { return screen != nullptr; }
    bool Monochrome() const { return bitmap && bitmap->monochrome; }
    // Either kind, as colours.
    uint32_t Colour(int x, int y) const { return screen ? screen->Colour(x, y) : bitmap->Colour(x, y); }
    // Writes `colour` at (x, y); true when the pixel changed.
    bool Put(int x, int y, uint32_t colour) const { return screen ? screen->Put(x, y, colour) : bitmap->Put(x, y, colour); }
    void ReadRow(int y, int x0, int x1, uint32_t* out) const {
        if (screen) screen->ReadRow(y, x0, x1, out);
        else bitmap->ReadRow(y, x0, x1, out);
    }
    bool operator==(const Surface&) const = default;
};

}  // namespace win16::gdi
