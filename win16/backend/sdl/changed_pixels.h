// Sending only what really changed: the part of the screen a damaged
// rectangle names is compared with what the native window already shows,
// and only rows that differ are copied and reported.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/backend.h"

namespace win16::sdl {

// A framebuffer of 0x00RRGGBB pixels showing the screen from `origin`
// (the screen position of its top-left pixel) on.
struct Framebuffer {
    uint32_t* pixels = nullptr;
    int pitch = 0;   // in pixels
    IRect bounds;    // screen coordinates it covers
};

// Copies the pixels of `area` that differ from what `target` holds, and
// appends the changed bands (runs of changed rows, each as wide as their
// changes) in target coordinates to `changed`.
void CopyChangedPixels(const ScreenView& screen, const IRect& area, const Framebuffer& target,
                       std::vector<IRect>& changed);

}  // namespace win16::sdl
