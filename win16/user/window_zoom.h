// Maximising and restoring a top-level window, and sizing one by its thick
// frame. The window itself is the outline while it is sized, as it is while
// it is moved.
#pragma once

#include "win16/geometry.h"
#include "windows.h"

namespace win16::user {

// The window covers the screen, its frame just past the screen's edges; it
// keeps the place it had, to go back to.
void MaximiseWindow(HWND hwnd);
void RestoreWindow(HWND hwnd);

// Sizes the window by the side or corner `side` (1 left, 2 right, 3 top,
// 4 top-left, 5 top-right, 6 bottom, 7 bottom-left, 8 bottom-right: the low
// bits of SC_SIZE) with the pointer that went down at `pointer`, until the
// button comes up; Esc puts it back. With `side` 0 (Size from the system
// menu) the keys size it: the first arrow picks the edge it moves, the
// arrows move an edge kMoveStep pixels, Enter (or a click) keeps the size.
void RunSizeLoop(HWND hwnd, int side, IPoint pointer);

}  // namespace win16::user
