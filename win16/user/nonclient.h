// The non-client area: the frame and the caption bar.
#pragma once

#include "win16/geometry.h"
#include "win16/user/window.h"

namespace win16::user {

// HTCLIENT, HTCAPTION, HTSYSMENU, HTREDUCE, HTZOOM, a sizing edge or corner
// of a thick frame (HTLEFT to HTBOTTOMRIGHT), HTBORDER or HTNOWHERE for a
// screen point.
int HitTest(const Window& w, IPoint screen);
// Draws the frame and the caption bar, in the active or inactive colours.
void PaintFrame(HWND hwnd);
// The system-menu box on the screen; empty without one.
IRect SystemMenuBoxOnScreen(const Window& w);
// The minimise (HTREDUCE) or maximise (HTZOOM) box on the screen; empty
// without one.
IRect CaptionBoxOnScreen(const Window& w, int hit);

}  // namespace win16::user
