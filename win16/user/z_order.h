// The order of siblings, front first. Among top-level windows the top-most
// ones stay in front of the others, and a window stays in front of the
// windows that own it.
#pragma once

#include "win16/user/window.h"

namespace win16::user {

// Adds a new window to its parent: a top-level window in front of its
// band, a child window behind its siblings (so that children keep their
// creation order, the order of dialog controls).
void LinkWindow(Window& w);
void UnlinkWindow(Window& w);
// Moves `w` to the front of its band, bringing along the windows it owns.
void RaiseWindow(Window& w);
// Moves `w` behind `after` (HWND_BOTTOM: to the back) within its band.
void PlaceWindowBehind(Window& w, HWND after);
// Moves a top-level window into or out of the top-most band.
void SetTopmost(Window& w, bool topmost);

}  // namespace win16::user
