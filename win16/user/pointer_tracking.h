// Which window the pointer is over, and the moves that the platform makes up
// when that window changes without the pointer moving.
#pragma once

#include "win16/geometry.h"
#include "windows.h"

namespace win16::user {

struct PointerTarget {
    HWND hwnd = 0;          // 0 over the desktop
    bool disabled = false;  // a disabled top-level window: input goes nowhere
};

// The front-most visible window at `screen`, descending into its children;
// a disabled child passes the pointer to its parent.
PointerTarget MouseTargetAt(IPoint screen);

struct Window;
// The window is shown and covers `screen` (within its parent's client area).
bool ContainsVisibly(const Window& w, IPoint screen);
// The deepest enabled, visible descendant of `top` at `screen`.
HWND DeepestChildAt(const Window& top, IPoint screen);

// Windows were shown, hidden, moved, restacked or destroyed: the next
// present shows the new layout, and the window under the pointer may have
// changed.
void LayoutChanged();

// When the window under the pointer is not the one that last had a pointer
// move, queues a move at the pointer's place, as input, so that it gets
// WM_SETCURSOR and WM_MOUSEMOVE.
void QueueSyntheticPointerMove();

}  // namespace win16::user
