// The pieces a put is clipped to, in the order the X server can take without
// sorting them itself (YXBanded): rectangles in bands of one top and bottom,
// the bands top to bottom, left to right within a band, none overlapping or
// touching another of its band. A server that is told the list is banded
// trusts it; a list that is not draws wrongly, so the order is made here.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "win16/geometry.h"

namespace win16::native {

class ClipBands {
public:
    // The pixels the rectangles of `pieces` cover (they may overlap, touch
    // or come in any order), as banded rectangles appended to `out`. Pieces
    // banded already are taken as they come; of others, two bands that
    // follow each other with the same stretches become one.
    void Build(std::span<const IRect> pieces, std::vector<IRect>& out);

private:
    // Scratch, kept so that a present allocates nothing once warmed up.
    std::vector<IRect> sorted_;
    std::vector<IRect> active_;
};

// Whether `rects` is in the order Build makes: what the X protocol asks of a
// YXBanded list, with no rectangle empty, overlapping or touching another of
// its band, and each band below the one before.
bool IsYXBanded(std::span<const IRect> rects);

}  // namespace win16::native
