#pragma once

#include <vector>

#include "win16/gdi/drawing/paint.h"

namespace win16::gdi {

// Fills the inside of the polygon through `points` (surface coordinates)
// by the alternate (even-odd) rule: pixel (x, y) is inside when a ray from
// it crosses the edges an odd number of times. Edges on the left and top
// are inside, those on the right and bottom outside, so polygons that share
// an edge do not overlap.
void FillPolygon(Plotter& plot, const std::vector<IPoint>& points, IRect limit);

}  // namespace win16::gdi
