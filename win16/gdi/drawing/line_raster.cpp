#include "win16/gdi/drawing/line_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace win16::gdi {
namespace {

// Beyond this many pixels outside the surface a line is cut before it is
// walked, so a mapping that sends it millions of pixels away costs no more
// than the part near the surface. Lines within the margin are drawn exactly.
constexpr int kWalkMargin = 4096;

bool Inside(IPoint p, const IRect& r) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

// Liang-Barsky: the part of the segment inside `box`, with its ends rounded
// to whole pixels. False when none of it is inside.
bool CutToBox(IPoint& a, IPoint& b, const IRect& box) {
    double t0 = 0, t1 = 1;
    double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {double(a.x) - box.left, double(box.right) - a.x, double(a.y) - box.top,
                        double(box.bottom) - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    IPoint from = a;
    a = {static_cast<int>(std::lround(from.x + t0 * dx)), static_cast<int>(std::lround(from.y + t0 * dy))};
    b = {static_cast<int>(std::lround(from.x + t1 * dx)), static_cast<int>(std::lround(from.y + t1 * dy))};
    return true;
}

void Walk(Plotter& plot, IPoint from, IPoint to) {
    int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
    int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    IPoint p = from;
    while (p != to) {
        plot.Plot(p.x, p.y);
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.y += sy;
        }
    }
}

}  // namespace

void RasteriseLine(Plotter& plot, IPoint from, IPoint to) {
    IRect reach = plot.Reach();
    IRect box{reach.left - kWalkMargin, reach.top - kWalkMargin, reach.right + kWalkMargin,
              reach.bottom + kWalkMargin};
    if (Inside(from, box) && Inside(to, box)) {
        Walk(plot, from, to);
        return;
    }
    // Whatever is cut off lies far outside the surface, the end point too.
    if (!CutToBox(from, to, box)) return;
    Walk(plot, from, to);
    plot.Plot(to.x, to.y);
}

void RasteriseOutline(Plotter& plot, const IPoint* points, size_t count) {
    if (count == 0) return;
    // A figure shrunk to one point still shows as a dot.
    bool onePoint = true;
    for (size_t i = 1; i < count; ++i) onePoint = onePoint && points[i] == points[0];
    if (onePoint) {
        plot.Plot(points[0].x, points[0].y);
        return;
    }
    for (size_t i = 0; i < count; ++i) RasteriseLine(plot, points[i], points[(i + 1) % count]);
}

}  // namespace win16::gdi
