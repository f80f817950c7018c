// Polygon: filled with the brush, then outlined with the pen.
#include <vector>

#include "win16/gdi/drawing/line_raster.h"
#include "win16/gdi/drawing/polygon_fill.h"

using namespace win16;
using namespace win16::gdi;

extern "C" BOOL WINAPI Polygon(HDC hdc, const POINT FAR* lppt, int cPoints) {
    // Two points are enough: FillPolygon ignores fewer than three, and the outline runs there and
    // back.
    if (!lppt || cPoints < 2) return FALSE;
    auto t = TargetOf(hdc);
    if (!t) return FALSE;
    std::vector<IPoint> points;
    points.reserve(static_cast<size_t>(cPoints));
    for (int i = 0; i < cPoints; ++i) points.push_back(t->ToSurface({lppt[i].x, lppt[i].y}));
    // The fill goes first so that the pen's pixels end up on top of it. The plotter's default
    // width does not matter, since Span ignores it.
    if (auto brush = BrushInk(*t, t->dc->now.brush)) {
        Plotter fill(*t, *brush);
        FillPolygon(fill, points, t->surface.Bounds());
    }
    if (auto pen = SelectedPenInk(*t)) {
        Plotter outline(*t, pen->pixel, pen->width);
        RasteriseOutline(outline, points.data(), points.size());
    }
    return TRUE;
}
