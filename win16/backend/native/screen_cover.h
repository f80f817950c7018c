// Which native windows cover a screen: one per monitor, and more for the
// parts of the screen no monitor shows (a framebuffer grown past its
// monitors still shows there, on a virtual or remote display), none larger
// than a native window may be.
#pragma once

#include <vector>

#include "win16/geometry.h"

namespace win16::native {

// The longest side SDL lets a window have.
inline constexpr int kLongestWindowSide = 16384;

// Rectangles that together cover every pixel of `screen`: each monitor
// clipped to the screen (a monitor lying wholly over earlier ones, a clone,
// adds nothing), then the rest of the screen in bands; each cut into tiles
// of at most kLongestWindowSide a side.
std::vector<IRect> ScreenCover(const IRect& screen, const std::vector<IRect>& monitors);

}  // namespace win16::native
