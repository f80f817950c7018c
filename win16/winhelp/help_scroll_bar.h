// The help window's vertical scroll bar: an arrow box at each end, the track
// between, and a thumb whose place and size follow the scroll position.
#pragma once

#include "win16/geometry.h"
#include "windows.h"

namespace win16::winhelp {

struct ScrollBarParts {
    IRect bar;
    IRect up;
    IRect down;
    IRect track;
    IRect thumb;   // empty when everything is in view
};

// `position` of `limit` (0 when nothing scrolls), `page` the pixels in view.
ScrollBarParts ScrollBarLayout(const IRect& bar, int position, int limit, int page);

void PaintScrollBar(HDC hdc, const ScrollBarParts& parts);

// What a press at `p` asks for: SB_LINEUP, SB_LINEDOWN, SB_PAGEUP,
// SB_PAGEDOWN, or -1 for none.
int ScrollBarHit(const ScrollBarParts& parts, IPoint p);

}  // namespace win16::winhelp
