// SetPixel and GetPixel.
#include "win16/gdi/colour.h"
#include "win16/gdi/drawing/paint.h"
#include "win16/gdi/drawing/row_writer.h"

using namespace win16;
using namespace win16::gdi;

extern "C" {

COLORREF WINAPI SetPixel(HDC hdc, int nXPos, int nYPos, COLORREF clrref) {
    auto t = TargetOf(hdc);
    if (!t) return kInvalidColour;
    IPoint p = t->ToSurface({nXPos, nYPos});
    if (!t->Visible(p.x, p.y)) return kInvalidColour;
    uint32_t ink = t->Ink(clrref);
    // The temporary writer is destroyed at the end of this statement, which records the damage
    // before the pixel is read back.
    RowWriter(*t, p.y).Put(p.x, ink);
    // Read from the surface rather than echoed from clrref, so the caller gets the colour actually
    // stored.
    return ColorRefFromPixel(t->surface.Colour(p.x, p.y));
}

COLORREF WINAPI GetPixel(HDC hdc, int nXPos, int nYPos) {
    auto t = TargetOf(hdc);
    if (!t) return kInvalidColour;
    IPoint p = t->ToSurface({nXPos, nYPos});
    if (!t->Visible(p.x, p.y)) return kInvalidColour;
    return ColorRefFromPixel(t->surface.Colour(p.x, p.y));
}

}  // extern "C"
