// The system menu, which runs a loop of its own (moving a window is
// move_loop.h's).
#pragma once

#include "windows.h"

namespace win16::user {

// Opens the window's system menu below its box and runs it until an item is
// chosen or the menu is closed. A chosen item's command is posted to the
// window as WM_SYSCOMMAND. Opened from the keyboard, the first item that can
// be chosen is highlighted.
void TrackSystemMenu(HWND hwnd, bool byKeyboard);

}  // namespace win16::user
