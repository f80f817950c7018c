// The minimise and maximise boxes at the right end of a caption, and how a
// press on one is tracked: the box stays pressed while the pointer is on it,
// and only a release there gives its command.
#pragma once

#include "win16/geometry.h"
#include "win16/user/window.h"

namespace win16::user {

struct CaptionBoxes {
    IRect minimise;   // empty without WS_MINIMIZEBOX
    IRect maximise;   // empty without WS_MAXIMIZEBOX
};

// The boxes in window coordinates, at the right end of `caption`.
CaptionBoxes CaptionBoxesOf(const Window& w, const IRect& caption);

// One box: `hit` HTREDUCE or HTZOOM (drawn as the restore box for a
// maximised window), raised or pressed.
void PaintCaptionBox(HDC hdc, const Window& w, const IRect& box, int hit, bool pressed);

// Follows a press on the box `hit` until the button comes up; answers
// whether it came up on the box.
bool TrackCaptionBox(HWND hwnd, int hit);

}  // namespace win16::user
