// A one-bit picture of text placed on a surface, and the one place where
// such pictures become pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "win16/gdi/dc/target.h"
#include "win16/geometry.h"

namespace win16::gdi::text {

struct InkMask {
    IRect area;                  // surface coordinates
    std::vector<uint8_t> bits;   // area.Width() × area.Height(), 1 = ink

    InkMask() = default;
    explicit InkMask(IRect a) : area(a), bits(static_cast<size_t>(a.Width()) * a.Height(), 0) {}
    bool Empty() const { return area.Empty(); }
    // Marks the pixel at (x, y), surface coordinates; outside the area it is
    // ignored.
    void Set(int x, int y) {
        if (area.Contains({x, y})) bits[static_cast<size_t>(y - area.top) * area.Width() + (x - area.left)] = 1;
    }
    bool At(int x, int y) const { return bits[static_cast<size_t>(y - area.top) * area.Width() + (x - area.left)] != 0; }
};

enum class InkPattern {
    Solid,
    // Every other pixel, by the parity of the surface position: the greyed
    // look of disabled text on a display without a grey of its own.
    Halftone,
};

struct Ink {
    uint32_t pixel = 0;
    // Written over the rest of the mask's area (an opaque background).
    std::optional<uint32_t> background;
    InkPattern pattern = InkPattern::Solid;
};

// Writes the ink wherever the mask has it (and the background elsewhere in
// its area), within the target's clip, and damages the pixels that really
// changed. Every pixel of text reaches a surface through here,
// each written once, so text redrawn over itself changes nothing.
void WriteInk(const DrawTarget& t, const InkMask& mask, const Ink& ink);

}  // namespace win16::gdi::text
