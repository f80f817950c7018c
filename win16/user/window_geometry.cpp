/*
 * Turns style bits and stored rectangles into frame widths, client areas and screen positions.
 * Screen positions come from a climb up the parents: WindowOnScreen asks ParentClientOrigin, which
 * asks the parent's ClientOrigin, which leads back to WindowOnScreen until the desktop ends it.
 * Nothing is cached, so a moved parent shows in the next call.
 */
#include "win16/user/window_geometry.h"

#include <algorithm>

#include "win16/user/system_metrics.h"

namespace win16::user {

bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// A thick frame, a dialog frame (WS_DLGFRAME alone, or the modal frame the
// dialog manager asks for with WS_EX_DLGMODALFRAME), or a one-pixel border;
// a caption adds its bar above the client area.
FrameInsets FrameOf(DWORD style, DWORD exStyle) {
    int edge = 0;
    // WS_CAPTION holds both the border and the dialog-frame bit, so a captioned window must not
    // count as a dialog frame by WS_DLGFRAME alone.
    bool dialogFrame = (exStyle & WS_EX_DLGMODALFRAME) || ((style & WS_DLGFRAME) && !(style & WS_BORDER));
    if (dialogFrame) {
        edge = GetSystemMetrics(SM_CXDLGFRAME);
    } else {
        if (style & WS_THICKFRAME) edge += GetSystemMetrics(SM_CXFRAME);
        if (style & WS_BORDER) edge += GetSystemMetrics(SM_CXBORDER);
    }
    FrameInsets f{edge, edge, edge, edge};
    // The bar overlaps the frame by one border line: with an edge of 4, a caption of 20 and a
    // border of 1, top is 4 + 20 - 1 = 23.
    if (HasCaption(style)) f.top += GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
    return f;
}

IRect ClientInWindow(const Window& w) {
    FrameInsets f = FrameOf(w.style, w.exStyle);
    int width = w.rect.Width();
    int height = w.rect.Height();
    IRect c{f.left, f.top, width - f.right, height - f.bottom};
    // A window smaller than its frame gets an empty client area, not an inverted one: width 5 with
    // edges of 4 gives right 1, raised to 4.
    c.right = std::max(c.left, c.right);
    c.bottom = std::max(c.top, c.bottom);
    return c;
}

IPoint ParentClientOrigin(const Window& w) {
    Window* parent = ParentOf(w);
    if (!parent || parent == &DesktopWindow()) return {0, 0};
    return ClientOrigin(*parent);
}

IRect WindowOnScreen(const Window& w) {
    if (&w == &DesktopWindow()) return w.rect;
    IPoint o = ParentClientOrigin(w);
    return w.rect.Offset(o.x, o.y);
}

IRect ClientOnScreen(const Window& w) {
    IRect win = WindowOnScreen(w);
    return ClientInWindow(w).Offset(win.left, win.top);
}

IPoint ClientOrigin(const Window& w) {
    IRect c = ClientOnScreen(w);
    return {c.left, c.top};
}

// Narrows to 16 bits, so edges must lie within -32768 to 32767 to come through unchanged.
RECT ToRECT(const IRect& r) {
    return RECT{static_cast<SHORT>(r.left), static_cast<SHORT>(r.top), static_cast<SHORT>(r.right),
                static_cast<SHORT>(r.bottom)};
}

IRect FromRECT(const RECT& r) { return IRect{r.left, r.top, r.right, r.bottom}; }

}  // namespace win16::user
