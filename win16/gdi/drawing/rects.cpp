// The rectangle calls: FillRect, InvertRect, FrameRect and DrawFocusRect.
#include <algorithm>
#include <cstdlib>

#include "win16/gdi/drawing/paint.h"
#include "win16/gdi/objects/objects.h"

using namespace win16;
using namespace win16::gdi;

namespace {

// A rectangle whose right or bottom edge does not lie past its left or top
// covers nothing, however the mapping would turn it.
bool EmptyLogical(const RECT* r) { return r->right <= r->left || r->bottom <= r->top; }

IRect SurfaceRect(const DrawTarget& t, const RECT* r) { return t.RectToSurface(r->left, r->top, r->right, r->bottom); }

}  // namespace

extern "C" {

int WINAPI FillRect(HDC hdc, LPCRECT lprc, HBRUSH hbr) {
    auto t = TargetOf(hdc, Claim::Later);
    if (!t || !lprc || !FindObjectAs<BrushObject>(hbr)) return 0;
    auto ink = BrushInk(*t, hbr);
    if (ink && !EmptyLogical(lprc)) FillArea(*t, SurfaceRect(*t, lprc), *ink);
    return 1;
}

void WINAPI InvertRect(HDC hdc, LPCRECT lprc) {
    auto t = TargetOf(hdc);
    if (!t || !lprc || EmptyLogical(lprc)) return;
    InvertArea(*t, SurfaceRect(*t, lprc));
}

int WINAPI FrameRect(HDC hdc, LPCRECT lprc, HBRUSH hbr) {
    auto t = TargetOf(hdc, Claim::Later);
    if (!t || !lprc || !FindObjectAs<BrushObject>(hbr)) return 0;
    auto ink = BrushInk(*t, hbr);
    if (!ink || EmptyLogical(lprc)) return 1;
    IRect r = SurfaceRect(*t, lprc);
    // The frame is one logical unit thick on each side.
    const Mapping& m = t->dc->now.mapping;
    IPoint zero = m.ToDevice({0, 0}), unit = m.ToDevice({1, 1});
    int ux = std::max(1, std::abs(unit.x - zero.x));
    int uy = std::max(1, std::abs(unit.y - zero.y));
    auto band = [&](const IRect& b) { FillArea(*t, b.Intersect(r), *ink); };
    band({r.left, r.top, r.right, r.top + uy});
    band({r.left, std::max(r.top + uy, r.bottom - uy), r.right, r.bottom});
    band({r.left, r.top + uy, r.left + ux, r.bottom - uy});
    band({std::max(r.left + ux, r.right - ux), r.top + uy, r.right, r.bottom - uy});
    return 1;
}

void WINAPI DrawFocusRect(HDC hdc, LPCRECT lprc) {
    auto t = TargetOf(hdc);
    if (!t || !lprc || EmptyLogical(lprc)) return;
    IRect r = SurfaceRect(*t, lprc);
    // Every other pixel of a one-pixel frame, flipped, so drawing the same
    // rectangle again takes it away.
    Plotter plot(*t, 0, 1, PlotMode::Invert);
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0) plot.Plot(x, y);
    };
    // Only the stretch of each edge over the surface is walked.
    IRect b = t->surface.Bounds();
    for (int x = std::max(r.left, b.left); x < std::min(r.right, b.right); ++x) {
        dot(x, r.top);
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    for (int y = std::max(r.top + 1, b.top); y < std::min(r.bottom - 1, b.bottom); ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
}

}  // extern "C"
