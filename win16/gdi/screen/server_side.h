// The part of the screen the display draws on its own side (ServerScreen):
// the one place that chooses it for a drawing, the requests it is sent, and
// what the client then knows of its own pixels. Where the display drew, the
// screen's pixels are stale; a drawing on the client that reads or writes
// there reads the display's pixels back first, so the screen is the truth
// again wherever the client draws.
#pragma once

#include <cstdint>

#include "win16/backend.h"
#include "win16/gdi/bitmaps/bitmap_bits.h"
#include "win16/gdi/dc/target.h"
#include "win16/geometry.h"

namespace win16::gdi {

// The display's drawing for a drawing on `t`, or null for the client's:
// only a saver window's context draws on the display, and only while the
// display offers it. Nothing else chooses.
ServerScreen* ServerFor(const DrawTarget& t);

// `area` (screen coordinates) within the target's clip filled with `pixel`,
// or a bitmap copied there: screen pixel (x, y) takes bitmap pixel
// (x + offset.x, y + offset.y).
void FillOnServer(ServerScreen& server, const DrawTarget& t, const IRect& area, uint32_t pixel);
void CopyOnServer(ServerScreen& server, const DrawTarget& t, const IRect& area, const BitmapBits& bitmap, IPoint offset);

// A drawing on the client is about to read or write `area` of the screen
// (within the target's clip when given): what the display drew there
// comes back first.
void ClaimForClient(const IRect& area);
void ClaimForClient(const DrawTarget& t, const IRect& area);

// The bitmap goes: the display may let its copy go.
void ForgetOnServer(const BitmapBits& bitmap);

// What the display was sent: where it may show other than black, and where
// the screen's pixels are not what it shows.
struct ServerDrawn {
    Region ink;
    Region stale;
    bool used = false;   // anything was sent
};

}  // namespace win16::gdi
