// The few pixel operations every drawing call is made of, clipped to the
// target; each writes through a RowWriter, which writes only the pixels
// that change and damages exactly those.
#pragma once

#include <cstdint>

#include "win16/gdi/dc/target.h"

namespace win16::gdi {

// Calls fn(piece) for each part of `area` (surface coordinates) inside the
// clip.
template <class Fn>
void ForEachClipped(const DrawTarget& t, const IRect& area, Fn&& fn) {
    for (const auto& r : t.clip) {
        IRect piece = r.Intersect(area);
        if (!piece.Empty()) fn(piece);
    }
}

void FillArea(const DrawTarget& t, const IRect& area, uint32_t pixel);
void InvertArea(const DrawTarget& t, const IRect& area);

enum class PlotMode { Copy, Invert };

// Pens wider than this draw this wide: a mapping that blows a pen up to
// thousands of pixels would otherwise paint for ever.
inline constexpr int kMaxPenPixels = 128;

// Sets single pixels, or pen dots of `width` × `width`.
class Plotter {
public:
    Plotter(const DrawTarget& t, uint32_t pixel, int width = 1, PlotMode mode = PlotMode::Copy);
    Plotter(const Plotter&) = delete;
    Plotter& operator=(const Plotter&) = delete;

    void Plot(int x, int y);
    // The pixels x0 .. x1 - 1 of row y, whatever the width.
    void Span(int y, int x0, int x1);
    // Outside this rectangle nothing a dot covers can show.
    IRect Reach() const;

private:
    void Put(int x, int y);

    const DrawTarget& target_;
    uint32_t pixel_;
    int width_;
    PlotMode mode_;
};

}  // namespace win16::gdi
