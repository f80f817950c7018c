// Where a window is: its frame, its client area and their places on the
// screen.
#pragma once

#include "win16/geometry.h"
#include "win16/user/window.h"

namespace win16::user {

// How far the client area lies inside the window rectangle on each side.
struct FrameInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
FrameInsets FrameOf(DWORD style, DWORD exStyle);
bool HasCaption(DWORD style);

// The client area in window coordinates (origin at the window's top-left).
IRect ClientInWindow(const Window& w);
// Screen coordinates.
IRect WindowOnScreen(const Window& w);
IRect ClientOnScreen(const Window& w);
IPoint ClientOrigin(const Window& w);

// Children of the desktop are placed in screen coordinates; others in their
// parent's client coordinates.
IPoint ParentClientOrigin(const Window& w);

RECT ToRECT(const IRect& r);
IRect FromRECT(const RECT& r);

}  // namespace win16::user
