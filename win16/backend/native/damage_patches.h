// What a native window is sent of the screen's damage: patches (damage that
// lies close together, each sent as one image) and, inside each, the pieces
// that changed, to clip the sending to. The damage is trusted as it comes:
// nothing here compares the screen with what a window shows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "win16/backend.h"
#include "win16/changed_bands.h"

namespace win16::native {

// Rectangles nearer than core::kJoinGap to each other go in one patch, and
// black stretches of a row shorter than that between others are sent with
// them, as GDI joins the runs of its damage: a request or a clip rectangle
// costs more than a few pixels.
using core::kJoinGap;

// One patch: the rectangle of the image sent, and the pieces inside it that
// the server is to write (the put is clipped to them).
struct Patch {
    IRect bounds;
    std::vector<IRect> pieces;
    int64_t Pixels() const;
};

// Gathers damage into patches. It keeps its scratch and the piece lists of
// the patches it dropped, so that presenting allocates nothing once warmed
// up: one for each presenter.
class PatchGrouper {
public:
    // Gathers the rectangles of `damage` (screen coordinates), as far as they
    // lie in `shown` (the part of the screen a window shows), into patches,
    // which replace those of `out` (their storage is used again), in the
    // window's coordinates (`shown` less `origin`, the screen position of the
    // window's (0, 0)). No two patches' bounds overlap. `together`, when
    // given, receives every patch's pieces in one list, top to bottom: the
    // clip of a present that sends them all, without gathering it from the
    // patches again.
    void Group(std::span<const IRect> damage, const IRect& shown, IPoint origin, std::vector<Patch>& out,
               std::vector<IRect>* together = nullptr);

private:
    std::vector<IRect> rects_;
    std::vector<size_t> open_;
    std::vector<std::vector<IRect>> spare_;
};

// Whether no two patches' bounds share a pixel: then the pieces of all of
// them can clip every put, each put writing only its own.
bool BoundsApart(std::span<const Patch> patches);

// The parts of `area` (screen coordinates) that are not black, row by row
// (successive rows of the same stretch one rectangle), appended to `out`:
// what a window whose background is black lacks of the screen.
void NonBlackPieces(const ScreenView& screen, const IRect& area, std::vector<IRect>& out);

// Reads the pieces of `patch` (window coordinates; the window's (0, 0) is
// the screen's `origin`) from the screen into `room`, an image of the
// patch's bounds, row after row. What lies between the pieces is left as it
// was: the put is clipped to them.
void StagePatch(const ScreenView& screen, IPoint origin, const Patch& patch, uint32_t* room);

// `patch` cut into patches of at most `mostPixels` pixels each (bounds),
// appended to `out`: a patch larger than the room there is to stage it is
// sent in strips (in tiles, should one row not fit).
void SplitToFit(const Patch& patch, int64_t mostPixels, std::vector<Patch>& out);

}  // namespace win16::native
