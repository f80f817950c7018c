// The vertical scroll bar of the help window and its lists: an arrow box at
// each end, the track between, and a square thumb as wide as the bar whose
// place follows the scroll position (its size says nothing of the length).
#pragma once

#include "win16/geometry.h"
#include "windows.h"

namespace win16::winhelp {

struct ScrollBarParts {
    IRect bar;
    IRect up;
    IRect down;
    IRect track;   // between the arrows, with the lines they share with the thumb
    IRect thumb;   // empty when everything is in view
};

// `position` of `limit` (0 when nothing scrolls: no thumb then).
ScrollBarParts ScrollBarLayout(const IRect& bar, int position, int limit);

void PaintScrollBar(HDC hdc, const ScrollBarParts& parts);

// What a press at `p` asks for: SB_LINEUP, SB_LINEDOWN, SB_PAGEUP,
// SB_PAGEDOWN, SB_THUMBTRACK on the thumb, or -1 for none.
int ScrollBarHit(const ScrollBarParts& parts, IPoint p);

// The position that puts the thumb's top at `thumbTop`, kept in 0..limit.
int ScrollPositionForThumb(const ScrollBarParts& parts, int thumbTop, int limit);

}  // namespace win16::winhelp
