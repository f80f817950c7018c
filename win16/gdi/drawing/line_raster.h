#pragma once

#include "win16/gdi/drawing/paint.h"

namespace win16::gdi {

// Plots the line from `from` to `to` (surface coordinates) with Bresenham's
// steps; `to` itself is left out, so joined lines meet without overlap.
void RasteriseLine(Plotter& plot, IPoint from, IPoint to);

// The closed outline through `points`: every vertex drawn once.
void RasteriseOutline(Plotter& plot, const IPoint* points, size_t count);

}  // namespace win16::gdi
