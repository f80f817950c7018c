/*
 * Splits a vertical scroll bar into arrow boxes, track and thumb, and paints it, tests points
 * against it and turns a dragged thumb into a position. ScrollBarLayout comes first, and the other
 * functions work from its parts. No state is kept here: the caller holds position and limit and
 * lays the bar out again when they change. An empty thumb means there is nothing to scroll or no
 * room for one.
 */
#include "win16/winhelp/help_scroll_bar.h"

#include <algorithm>

#include "win16/user/look/painter.h"
#include "win16/user/window_geometry.h"

namespace win16::winhelp {
namespace {

// A raised box: a black edge around a face with its bevel.
void RaisedBox(HDC hdc, const IRect& r) {
    RECT box = user::ToRECT(r);
    user::FrameSysColor(hdc, box, COLOR_WINDOWFRAME);
    // RECT holds 16-bit fields, and braces do not narrow an int without the casts.
    RECT face{static_cast<SHORT>(box.left + 1), static_cast<SHORT>(box.top + 1), static_cast<SHORT>(box.right - 1),
              static_cast<SHORT>(box.bottom - 1)};
    user::FillSysColor(hdc, face, COLOR_BTNFACE);
    user::DrawRaisedBevel(hdc, face, 1);
}

void Arrow(HDC hdc, const IRect& box, bool up) {
    int cx = (box.left + box.right) / 2;
    int cy = (box.top + box.bottom) / 2;
    // Rows of a small triangle, widest at the base.
    for (int row = 0; row < 4; ++row) {
        // Rows are 1, 3, 5 and 7 pixels wide; both directions fill the same four lines, from cy -
        // 2 to cy + 1.
        int y = up ? cy - 2 + row : cy + 1 - row;
        user::FillSysColor(hdc, user::ToRECT(IRect{cx - row, y, cx + row + 1, y + 1}), COLOR_BTNTEXT);
    }
}

}  // namespace

ScrollBarParts ScrollBarLayout(const IRect& bar, int position, int limit) {
    ScrollBarParts p;
    p.bar = bar;
    // Half the height at most, so the boxes of a short bar do not overlap: 17 wide and 20 high
    // gives two of 10.
    int arrow = std::min(bar.Width(), bar.Height() / 2);
    p.up = {bar.left, bar.top, bar.right, bar.top + arrow};
    p.down = {bar.left, bar.bottom - arrow, bar.right, bar.bottom};
    // The thumb shares its top line with the up box's at the top and its
    // bottom line with the down box's at the end: the track holds both lines.
    p.track = {bar.left, p.up.bottom - 1, bar.right, p.down.top + 1};
    int thumb = bar.Width();
    int length = p.track.Height();
    if (limit <= 0 || length < thumb) return p;
    position = std::clamp(position, 0, limit);
    // A bar 17 wide and 200 high has a track from 16 to 184, leaving 151 of travel; position 100
    // of 300 moves the thumb 50 down, to 66. The product is taken in long long as it could
    // overflow an int.
    int top = p.track.top + static_cast<int>(static_cast<long long>(length - thumb) * position / limit);
    p.thumb = {bar.left, top, bar.right, top + thumb};
    return p;
}

void PaintScrollBar(HDC hdc, const ScrollBarParts& parts) {
    // The frame colour goes under everything and shows as the track's edge, one pixel wide; the
    // boxes come last, over the lines they share.
    user::FillSysColor(hdc, user::ToRECT(parts.bar), COLOR_WINDOWFRAME);
    IRect inside{parts.track.left + 1, parts.track.top + 1, parts.track.right - 1, parts.track.bottom - 1};
    user::FillSysColor(hdc, user::ToRECT(inside), COLOR_SCROLLBAR);
    RaisedBox(hdc, parts.up);
    RaisedBox(hdc, parts.down);
    Arrow(hdc, parts.up, true);
    Arrow(hdc, parts.down, false);
    if (!parts.thumb.Empty()) RaisedBox(hdc, parts.thumb);
}

int ScrollBarHit(const ScrollBarParts& parts, IPoint p) {
    // The arrow boxes are tested before the track, which overlaps each of them by one line.
    if (parts.up.Contains(p)) return SB_LINEUP;
    if (parts.down.Contains(p)) return SB_LINEDOWN;
    if (!parts.track.Contains(p) || parts.thumb.Empty()) return -1;
    if (p.y < parts.thumb.top) return SB_PAGEUP;
    if (p.y >= parts.thumb.bottom) return SB_PAGEDOWN;
    return SB_THUMBTRACK;
}

int ScrollPositionForThumb(const ScrollBarParts& parts, int thumbTop, int limit) {
    int travel = parts.track.Height() - parts.thumb.Height();
    if (parts.thumb.Empty() || travel <= 0 || limit <= 0) return 0;
    int offset = std::clamp(thumbTop - parts.track.top, 0, travel);
    // Half the travel is added to round to the nearest position. In the bar above, a thumb top of
    // 66 gives (50 * 300 + 75) / 151 = 99, not 100, since one pixel stands for about two
    // positions.
    return static_cast<int>((static_cast<long long>(offset) * limit + travel / 2) / travel);
}

}  // namespace win16::winhelp
