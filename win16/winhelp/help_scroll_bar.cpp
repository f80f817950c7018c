#include "win16/winhelp/help_scroll_bar.h"

#include <algorithm>

#include "win16/user/painting.h"
#include "win16/user/window_geometry.h"

namespace win16::winhelp {
namespace {

constexpr int kMinThumb = 8;


// A raised box: face, white top and left, grey bottom and right, black edge.
void RaisedBox(HDC hdc, const IRect& r) {
    user::FillWithSysColor(hdc, r, COLOR_WINDOWFRAME);
    IRect inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    user::FillWithSysColor(hdc, inner, COLOR_BTNSHADOW);
    user::FillWithSysColor(hdc, {inner.left, inner.top, inner.right - 1, inner.bottom - 1}, COLOR_BTNHIGHLIGHT);
    user::FillWithSysColor(hdc, {inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1}, COLOR_BTNFACE);
}

void Arrow(HDC hdc, const IRect& box, bool up) {
    int cx = (box.left + box.right) / 2;
    int cy = (box.top + box.bottom) / 2;
    // Rows of a small triangle, widest at the base.
    for (int row = 0; row < 4; ++row) {
        int y = up ? cy - 2 + row : cy + 1 - row;
        user::FillWithSysColor(hdc, {cx - row, y, cx + row + 1, y + 1}, COLOR_BTNTEXT);
    }
}

}  // namespace

ScrollBarParts ScrollBarLayout(const IRect& bar, int position, int limit, int page) {
    ScrollBarParts p;
    p.bar = bar;
    int arrow = std::min(bar.Width(), bar.Height() / 2);
    p.up = {bar.left, bar.top, bar.right, bar.top + arrow};
    p.down = {bar.left, bar.bottom - arrow, bar.right, bar.bottom};
    p.track = {bar.left, p.up.bottom, bar.right, p.down.top};
    if (limit <= 0 || p.track.Height() <= kMinThumb) return p;
    int length = p.track.Height();
    int thumb = std::max(kMinThumb, static_cast<int>(static_cast<long long>(length) * page / (page + limit)));
    int top = p.track.top + static_cast<int>(static_cast<long long>(length - thumb) * position / limit);
    p.thumb = {bar.left, top, bar.right, top + thumb};
    return p;
}

void PaintScrollBar(HDC hdc, const ScrollBarParts& parts) {
    user::FillWithSysColor(hdc, parts.bar, COLOR_WINDOWFRAME);
    user::FillWithSysColor(hdc, {parts.track.left + 1, parts.track.top, parts.track.right - 1, parts.track.bottom}, COLOR_SCROLLBAR);
    RaisedBox(hdc, parts.up);
    RaisedBox(hdc, parts.down);
    Arrow(hdc, parts.up, true);
    Arrow(hdc, parts.down, false);
    if (!parts.thumb.Empty()) RaisedBox(hdc, parts.thumb);
}

int ScrollBarHit(const ScrollBarParts& parts, IPoint p) {
    if (parts.up.Contains(p)) return SB_LINEUP;
    if (parts.down.Contains(p)) return SB_LINEDOWN;
    if (!parts.track.Contains(p) || parts.thumb.Empty()) return -1;
    if (p.y < parts.thumb.top) return SB_PAGEUP;
    if (p.y >= parts.thumb.bottom) return SB_PAGEDOWN;
    return -1;
}

}  // namespace win16::winhelp
