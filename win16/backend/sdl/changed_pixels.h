// Sending only what really changed: the part of the screen a damaged
// rectangle names is compared with what the native window already shows,
// and only the pixels that differ are copied and reported.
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

// Unchanged stretches of a row shorter than this are sent with the changes
// around them: a clip rectangle costs more than a few pixels.
inline constexpr int kJoinGap = 8;

// One patch of change: the rectangle to send, and the pieces inside it that
// changed (successive rows of the same stretch make one piece), to clip the
// sending to. Patches apart stay apart; pieces never overlap.
struct Patch {
    IRect bounds;
    std::vector<IRect> pieces;
    int64_t Pixels() const;
};

// Copies the pixels of `area` that differ from what `target` holds, and
// appends the patches of change in target coordinates to `changed`.
void CopyChangedPixels(const ScreenView& screen, const IRect& area, const Framebuffer& target,
                       std::vector<Patch>& changed);

}  // namespace win16::sdl
