// The system commands that run loops of their own: the system menu and
// moving a window.
#pragma once

#include "win16/geometry.h"
#include "windows.h"

namespace win16::user {

// Opens the window's system menu below its box and runs it until an item is
// chosen or the menu is closed. A chosen item's command is posted to the
// window as WM_SYSCOMMAND. Opened from the keyboard, the first item that can
// be chosen is highlighted.
void TrackSystemMenu(HWND hwnd, bool byKeyboard);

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
