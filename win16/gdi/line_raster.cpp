/*
 * Draws lines and closed outlines through a Plotter. A line leaves out its end point, so the edges
 * of an outline do not plot their shared corner twice, which would undo an inverting plot.
 */
#include "win16/gdi/line_raster.h"

#include <cstdlib>

namespace win16::gdi {

void RasteriseLine(Plotter& plot, IPoint from, IPoint to) {
    int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
    int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    IPoint p = from;
    while (p != to) {
        plot.Plot(p.x, p.y);
        // Both tests use this one value, so a step may be diagonal: (0, 0) to (2, 1) plots (0, 0)
        // and (1, 1).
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
