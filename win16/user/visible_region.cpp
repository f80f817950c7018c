/*
 * Works out which pixels of a window show, and uses that to repaint what a layout change uncovers.
 * A caller takes a snapshot, changes the layout, then passes the snapshot to RepaintUncovered,
 * which computes the regions again and subtracts the old ones. Both passes cut out children, so
 * each window answers only for its own pixels.
 */
#include "win16/user/visible_region.h"

#include "win16/core/core.h"
#include "win16/user/painting.h"
#include "win16/user/user_state.h"
#include "win16/user/window_geometry.h"

namespace win16::user {
namespace {

IRect ScreenRect() {
    ISize s = core::CurrentBackend().ScreenSize();
    return {0, 0, s.width, s.height};
}

void CutSiblingsInFront(Region& r, const Window& w) {
    const Window* parent = ParentOf(w);
    if (!parent) return;
    if (!IsTopLevel(w) && !(w.style & WS_CLIPSIBLINGS)) return;
    for (HWND h : parent->children) {
        // Children are listed front first, so everything from the window itself onwards lies level
        // with or behind it.
        if (h == w.hwnd) break;
        const Window* sibling = LookUpWindow(h);
        if (sibling && sibling->Visible()) r.Subtract(WindowOnScreen(*sibling));
    }
}

}  // namespace

Region VisibleRegion(const Window& w, Area area, bool clipChildren) {
    if (!ReallyVisible(w)) return {};
    IRect rect = area == Area::Client ? ClientOnScreen(w) : WindowOnScreen(w);
    rect = rect.Intersect(ScreenRect());
    for (const Window* a = ParentOf(w); a && a != &DesktopWindow(); a = ParentOf(*a)) {
        rect = rect.Intersect(ClientOnScreen(*a));
    }
    Region r(rect);
    // Ancestors are checked too, because a window in front of the parent also covers the child.
    for (const Window* at = &w; at && at != &DesktopWindow(); at = ParentOf(*at)) CutSiblingsInFront(r, *at);
    if (clipChildren) {
        for (HWND h : w.children) {
            const Window* child = LookUpWindow(h);
            if (child && child->Visible()) r.Subtract(WindowOnScreen(*child));
        }
    }
    return r;
}

LayoutSnapshot TakeLayoutSnapshot() {
    LayoutSnapshot snap;
    for (HWND h : Subtree(DesktopWindow().hwnd)) {
        const Window* w = LookUpWindow(h);
        if (!w || !ReallyVisible(*w)) continue;
        snap.windows.emplace(h, LayoutSnapshot::Entry{WindowOnScreen(*w), VisibleRegion(*w, Area::Window, true)});
    }
    return snap;
}

void RepaintUncovered(const LayoutSnapshot& before) {
    for (HWND h : Subtree(DesktopWindow().hwnd)) {
        Window* w = LookUpWindow(h);
        if (!w || !ReallyVisible(*w)) continue;
        Region now = VisibleRegion(*w, Area::Window, true);
        auto it = before.windows.find(h);
        // A window that stayed put loses what it already showed: if 100 columns show now and 60
        // did before, only the other 40 are repainted. One that moved or was hidden before has
        // nothing subtracted.
        if (it != before.windows.end() && it->second.rect == WindowOnScreen(*w)) {
            for (const IRect& r : it->second.shown.Rects()) now.Subtract(r);
        }
        if (now.Empty()) continue;
        if (w == &DesktopWindow()) {
            PaintDesktopArea(now);
        } else {
            InvalidateScreenArea(*w, now);
        }
    }
}

}  // namespace win16::user
