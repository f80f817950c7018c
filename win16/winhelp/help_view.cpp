/*
 * Works out where the help window's text and scroll bar lie, and moves the text within its length.
 * The rectangles follow from the client area and the height of the bars on top; scroll is a pixel
 * offset into the laid-out topic. Scroll and DragThumb hand their target to ScrollTo, which clamps
 * it, stores it and invalidates the area below the bars.
 */
#include "win16/winhelp/help_view.h"

#include <algorithm>

#include "win16/user/window_geometry.h"

namespace win16::winhelp {

HelpView* ViewOf(HWND hwnd) { return user::StateOf<HelpView>(hwnd); }

IRect ClientOf(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return user::FromRECT(rc);
}

// The bar's outer lines lie on the lines around it: the button bar's above,
// the frame's on the right and below (drawn by them; the client area ends
// inside them).
IRect ScrollBarRect(const HelpView& view, const IRect& client) {
    int top = view.TextTop() - GetSystemMetrics(SM_CYBORDER);
    return {client.right - GetSystemMetrics(SM_CXVSCROLL) + 1, top, client.right + 1, std::max(top, client.bottom + 1)};
}

// The text column inside the margins, left of the scroll bar.
IRect TextView(const HelpView& view, const IRect& client) {
    int top = view.TextTop() + kHelpMargin / 2;
    // The column stops at the bar's place whether or not the text scrolls, so the wrapping width
    // does not depend on the height it yields. The maxima keep width and height from going
    // negative in a small window.
    return {kHelpMargin, top, std::max(kHelpMargin, ScrollBarRect(view, client).left - kHelpMargin), std::max(top, client.bottom - kHelpMargin / 2)};
}

void Relayout(HWND hwnd, HelpView& view) {
    if (!view.topic) return;
    HDC hdc = GetDC(hwnd);
    if (!hdc) return;
    IRect text = TextView(view, ClientOf(hwnd));
    view.layout = LayOutTopic(hdc, *view.topic, view.fonts, text.Width());
    ReleaseDC(hwnd, hdc);
    // A wider column can make the text shorter and leave the old offset past the new end, so the
    // clamp has to follow the layout.
    view.scroll = ClampScroll(view.layout, text.Height(), view.scroll);
}

int ScrollLimit(HWND hwnd, const HelpView& view) {
    IRect text = TextView(view, ClientOf(hwnd));
    return std::max(0, view.layout.contentHeight - text.Height());
}

ScrollBarParts ScrollBarOf(HWND hwnd, const HelpView& view) {
    return ScrollBarLayout(ScrollBarRect(view, ClientOf(hwnd)), view.scroll, ScrollLimit(hwnd, view));
}

void InvalidateBelowBars(HWND hwnd, const HelpView& view) {
    IRect client = ClientOf(hwnd);
    RECT below = user::ToRECT({0, view.TextTop(), client.right, client.bottom});
    InvalidateRect(hwnd, &below, TRUE);
}

void ScrollTo(HWND hwnd, HelpView& view, int scroll) {
    int clamped = ClampScroll(view.layout, TextView(view, ClientOf(hwnd)).Height(), scroll);
    if (clamped == view.scroll) return;
    view.scroll = clamped;
    InvalidateBelowBars(hwnd, view);
}

void Scroll(HWND hwnd, HelpView& view, int how) {
    int line = view.layout.lineHeight;
    // Keeps one line of the old page in sight: a text area of 300 pixels with 13-pixel lines moves
    // by 287.
    int page = std::max(line, TextView(view, ClientOf(hwnd)).Height() - line);
    switch (how) {
    case SB_LINEUP: ScrollTo(hwnd, view, view.scroll - line); break;
    case SB_LINEDOWN: ScrollTo(hwnd, view, view.scroll + line); break;
    case SB_PAGEUP: ScrollTo(hwnd, view, view.scroll - page); break;
    case SB_PAGEDOWN: ScrollTo(hwnd, view, view.scroll + page); break;
    case SB_TOP: ScrollTo(hwnd, view, 0); break;
    case SB_BOTTOM: ScrollTo(hwnd, view, ScrollLimit(hwnd, view)); break;
    default: break;
    }
}

int ScrollForKey(WPARAM vk) {
    switch (vk) {
    case VK_UP: return SB_LINEUP;
    case VK_DOWN: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    // SB_LINEUP is 0, so callers must test for a negative answer, not for zero.
    default: return -1;
    }
}

void DragThumb(HWND hwnd, HelpView& view, IPoint p) {
    ScrollBarParts bar = ScrollBarOf(hwnd, view);
    // Taking off the grab offset stops the thumb jumping to the pointer: held 6 pixels below its
    // top, it is asked to y 94 when the pointer is at 100.
    ScrollTo(hwnd, view, ScrollPositionForThumb(bar, p.y - view.thumbGrab, ScrollLimit(hwnd, view)));
}

}  // namespace win16::winhelp
