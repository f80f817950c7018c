// The active window and the focus, and how they move.
#pragma once

#include "windows.h"

namespace win16::user {

// Makes `hwnd` (a top-level window, or 0 for none) the active window.
// `how` is WA_ACTIVE or WA_CLICKACTIVE. The active window may refuse to let
// go by answering WM_NCACTIVATE(FALSE) with 0; `force` overrides that (the
// window is being hidden or destroyed). False when nothing changed.
bool ActivateWindow(HWND hwnd, WORD how, bool force = false);

// The task's display lost or regained the input focus.
void DisplayFocusChanged(bool gained);

// `hwnd` is being hidden or destroyed: capture, focus and activation move
// off it and its descendants.
void MoveActivationAway(HWND hwnd);

}  // namespace win16::user
