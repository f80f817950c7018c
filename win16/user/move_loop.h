// Moving a top-level window (SC_MOVE): the window itself is the outline.
#pragma once

#include "win16/geometry.h"
#include "windows.h"

namespace win16::user {

// Moves a top-level window until Enter (or a click) keeps the place or Esc
// puts it back: by the arrow keys, or, when `dragging`, with the pointer
// that went down at `pointer` until the button comes up.
void RunMoveLoop(HWND hwnd, bool dragging, IPoint pointer);

// How far one arrow key moves a window.
inline constexpr int kMoveStep = 8;

// Where a window may go: inside the screen when it fits, else with its
// top-left corner on it.
IPoint KeptOnScreen(IPoint topLeft, ISize size);

}  // namespace win16::user
