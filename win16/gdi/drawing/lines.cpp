// MoveTo, LineTo and Rectangle.
#include "win16/gdi/drawing/line_raster.h"
#include "win16/gdi/drawing/paint.h"

using namespace win16;
using namespace win16::gdi;

extern "C" {

DWORD WINAPI MoveTo(HDC hdc, int nXPos, int nYPos) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return 0;
    IPoint old = dc->now.position;
    dc->now.position = {nXPos, nYPos};
    return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

BOOL WINAPI LineTo(HDC hdc, int nXEnd, int nYEnd) {
    auto t = TargetOf(hdc);
    if (!t) return FALSE;
    IPoint from = t->dc->now.position;
    IPoint to{nXEnd, nYEnd};
    t->dc->now.position = to;
    if (auto pen = SelectedPenInk(*t)) {
        Plotter plot(*t, pen->pixel, pen->width);
        RasteriseLine(plot, t->ToSurface(from), t->ToSurface(to));
    }
    return TRUE;
}

BOOL WINAPI Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect) {
    auto t = TargetOf(hdc);
    if (!t) return FALSE;
    IRect r = t->RectToSurface(nLeftRect, nTopRect, nRightRect, nBottomRect);
    auto pen = SelectedPenInk(*t);
    auto brush = BrushInk(*t, t->dc->now.brush);
    // The figure covers the columns left .. right - 1 and rows top ..
    // bottom - 1; the pen draws its edge, the brush what lies inside. With
    // no pen the brush stops a pixel short on the right and at the bottom.
    if (brush) {
        IRect inside = pen ? IRect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}
                           : IRect{r.left, r.top, r.right - 1, r.bottom - 1};
        if (!inside.Empty()) FillArea(*t, inside, *brush);
    }
    if (pen && !r.Empty()) {
        Plotter plot(*t, pen->pixel, pen->width);
        IPoint corners[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
        RasteriseOutline(plot, corners, 4);
    }
    return TRUE;
}

}  // extern "C"
