// GDI objects: bitmaps, brushes, pens, fonts and palettes, each under a
// handle of kind GdiObject. Stock objects live as long as the platform and
// are never deleted or counted.
#pragma once

#include <variant>

#include "win16/gdi/bitmaps/bitmap_bits.h"
#include "windows.h"

namespace win16::gdi {

struct BitmapObject {
    BitmapBits bits;
};

struct BrushObject {
    UINT style = BS_SOLID;
    COLORREF colour = 0;
};

struct PenObject {
    int style = PS_SOLID;
    int width = 0;   // logical units; 0 draws one pixel whatever the mapping
    COLORREF colour = 0;
};

// What a font was asked to be; the text renderer decides what it looks like.
struct FontObject {
    LOGFONT font{};
};

struct PaletteObject {};

struct GdiObject {
    std::variant<BitmapObject, BrushObject, PenObject, FontObject, PaletteObject> data;
    bool stock = false;
};

GdiObject* FindObject(HGDIOBJ h);

template <class T>
T* FindObjectAs(HGDIOBJ h) {
    GdiObject* object = FindObject(h);
    return object ? std::get_if<T>(&object->data) : nullptr;
}

// A new handle for `object`, or 0 when the handle space is full.
HGDIOBJ AddObject(GdiObject object);
void RemoveObject(HGDIOBJ h);

}  // namespace win16::gdi
