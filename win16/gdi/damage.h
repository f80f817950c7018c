// The parts of the screen drawn into since the backend last presented it.
#pragma once

#include <vector>

#include "win16/geometry.h"

namespace win16::gdi {

class DamageList {
public:
    DamageList() = default;
    explicit DamageList(IRect screen) : screen_(screen) {}

    // Adds `r`, clipped to the screen. Rectangles that overlap or touch are
    // merged into their bounds where that adds little, so the list stays
    // short without reporting much that did not change.
    void Add(const IRect& r);
    std::vector<IRect> Take();
    const std::vector<IRect>& Pending() const { return rects_; }

private:
    IRect screen_;
    std::vector<IRect> rects_;
};

}  // namespace win16::gdi
