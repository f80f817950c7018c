// Update regions and the paint cycle.
#pragma once

#include "win16/geometry.h"
#include "win16/user/window.h"
#include "windows.h"

namespace win16::user {

// The first visible window, parents before children, that has something to
// paint (client or frame) and passes the window filter (0: any).
HWND WindowNeedingPaint(HWND filter);

// Adds `screenArea` (screen coordinates) to what the window must repaint:
// the client part to its update region, with erasing, the rest to its
// frame.
void InvalidateScreenArea(Window& w, const Region& screenArea, bool erase = true);
// A window that is hidden has nothing to paint.
void ForgetUpdate(Window& w);

// The desktop uncovered there is filled with the desktop colour before
// the screen is next shown (PaintUncoveredDesktop), as far as it shows then.
void PaintDesktopArea(const Region& screenArea);
void PaintUncoveredDesktop();

// Fills with a brush, or with a system colour given as COLOR_x + 1.
void FillWithBrush(HDC hdc, const RECT& rect, HBRUSH brush);

// Device contexts on the screen, kept by USER until released.
HDC OpenWindowDC(HWND hwnd, IPoint origin, const Region& clip, bool paint);
Region IntersectRegions(const Region& a, const Region& b);

}  // namespace win16::user
