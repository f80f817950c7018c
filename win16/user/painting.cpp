/*
 * Gathers what windows and the desktop must repaint and hands it over when they paint.
 * Invalidation adds to a window's update region, kept in client coordinates, and sets its erase
 * and frame flags; WindowNeedingPaint looks for a window with such work, and BeginPaint turns the
 * work into a clipped device context that EndPaint closes. Uncovered desktop area waits separately
 * in the user state until PaintUncoveredDesktop fills it.
 */
#include "win16/user/painting.h"

#include <cstring>

#include "win16/core/handles.h"
#include "win16/gdi/gdi.h"
#include "win16/user/user_state.h"
#include "win16/user/visible_region.h"
#include "win16/user/window_geometry.h"

namespace win16::user {
namespace {

constexpr int kSysColorCount = COLOR_BTNHIGHLIGHT + 1;

// What `clientArea` (client coordinates) covers of the window and, unless it
// clips its children, of the children under it.
void InvalidateClient(Window& w, Region clientArea, bool erase) {
    clientArea.Intersect(IRect{0, 0, ClientInWindow(w).Width(), ClientInWindow(w).Height()});
    if (clientArea.Empty() || !w.Visible()) return;
    for (const IRect& r : clientArea.Rects()) w.update.Add(r);
    w.erasePending = w.erasePending || erase;
    if (w.style & WS_CLIPCHILDREN) return;
    IPoint origin = ClientOrigin(w);
    for (HWND h : std::vector<HWND>(w.children)) {
        Window* child = LookUpWindow(h);
        if (!child || !child->Visible()) continue;
        // The area goes to the child in screen coordinates, because InvalidateScreenArea splits it
        // between the child's own client area and frame.
        Region onScreen = clientArea;
        onScreen.Offset(origin.x, origin.y);
        onScreen.Intersect(WindowOnScreen(*child));
        if (onScreen.Empty()) continue;
        InvalidateScreenArea(*child, onScreen, erase);
    }
}

}  // namespace

// Region::Intersect is given one rectangle at a time, so a fresh copy of `a` is cut by each
// rectangle of `b` and the pieces are gathered. If either region is empty, so is the result.
Region IntersectRegions(const Region& a, const Region& b) {
    Region out;
    for (const IRect& r : b.Rects()) {
        Region piece = a;
        piece.Intersect(r);
        for (const IRect& p : piece.Rects()) out.Add(p);
    }
    return out;
}

HWND WindowNeedingPaint(HWND filter) {
    for (HWND h : Subtree(DesktopWindow().hwnd)) {
        const Window* w = LookUpWindow(h);
        if (!w || w == &DesktopWindow() || (filter && h != filter)) continue;
        // A pending frame is enough by itself, even with an empty update region.
        if ((!w->update.Empty() || w->framePending) && ReallyVisible(*w)) return h;
    }
    return 0;
}

// With the client at (100,120)-(300,220), the area (90,110)-(150,140) adds (0,0)-(50,20) to the
// update region, and what is left outside the client sets framePending. Visibility is not checked
// here.
void InvalidateScreenArea(Window& w, const Region& screenArea, bool erase) {
    IRect client = ClientOnScreen(w);
    Region inClient = screenArea;
    inClient.Intersect(client);
    inClient.Offset(-client.left, -client.top);
    for (const IRect& r : inClient.Rects()) w.update.Add(r);
    if (!inClient.Empty() && erase) w.erasePending = true;
    Region frame = screenArea;
    frame.Subtract(client);
    if (!frame.Empty()) w.framePending = true;
}

void ForgetUpdate(Window& w) {
    w.update.Clear();
    w.erasePending = false;
    w.framePending = false;
}

void PaintDesktopArea(const Region& screenArea) {
    // Painted when next shown: a task that ends as its last window goes
    // leaves it unpainted, and a screen the display drew is not written
    // whole on the client on the way out.
    for (const IRect& r : screenArea.Rects()) State().desktopUnpainted.Add(r);
}

void PaintUncoveredDesktop() {
    Region& unpainted = State().desktopUnpainted;
    if (unpainted.Empty()) return;
    // Only what still shows of it: a window may have come over it since.
    Region screenArea;
    const Region visible = VisibleRegion(DesktopWindow(), Area::Window, true);
    for (const IRect& shows : visible.Rects())
        for (const IRect& r : unpainted.Rects()) screenArea.Add(r.Intersect(shows));
    // Emptied before the early returns below, so area that no longer shows is dropped and not kept
    // for the next call.
    unpainted = Region{};
    if (screenArea.Empty()) return;
    HDC hdc = OpenWindowDC(DesktopWindow().hwnd, {0, 0}, screenArea, false);
    if (!hdc) return;
    IRect b = screenArea.Bounds();
    FillWithBrush(hdc, ToRECT(b), static_cast<HBRUSH>(COLOR_BACKGROUND + 1));
    ReleaseDC(DesktopWindow().hwnd, hdc);
}

// Values below kFirstHandle are colours plus one: 1 stands for colour 0, and anything above
// kSysColorCount draws nothing. The solid brush made for a colour is deleted here, while a real
// brush handle stays the caller's.
void FillWithBrush(HDC hdc, const RECT& rect, HBRUSH brush) {
    if (brush == 0) return;
    if (brush < core::kFirstHandle) {
        if (brush > kSysColorCount) return;
        HBRUSH solid = CreateSolidBrush(GetSysColor(brush - 1));
        if (!solid) return;
        FillRect(hdc, &rect, solid);
        DeleteObject(solid);
        return;
    }
    FillRect(hdc, &rect, brush);
}

}  // namespace win16::user

using namespace win16::user;
using win16::IRect;
using win16::Region;

extern "C" {

void WINAPI InvalidateRect(HWND hwnd, LPCRECT lprc, BOOL fErase) {
    if (!hwnd) {
        // Without a window, `lprc` is ignored and each top-level window is invalidated over its
        // whole client area.
        for (HWND h : TopLevelWindows()) InvalidateRect(h, nullptr, fErase);
        return;
    }
    Window* w = LiveWindow(hwnd);
    if (!w || !ReallyVisible(*w)) return;
    IRect client = ClientInWindow(*w);
    IRect area = lprc ? FromRECT(*lprc) : IRect{0, 0, client.Width(), client.Height()};
    InvalidateClient(*w, Region(area), fErase != 0);
}

void WINAPI ValidateRect(HWND hwnd, LPCRECT lprc) {
    Window* w = LiveWindow(hwnd);
    if (!w) return;
    if (!lprc) {
        w->update.Clear();
        w->erasePending = false;
        return;
    }
    w->update.Subtract(FromRECT(*lprc));
    // The erase stays pending while any of the region is left. A pending frame is not affected by
    // validating.
    if (w->update.Empty()) w->erasePending = false;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT lprc, BOOL fErase) {
    Window* w = LiveWindow(hwnd);
    if (!w) {
        if (lprc) SetRectEmpty(lprc);
        return FALSE;
    }
    IRect bounds = w->update.Bounds();
    if (lprc) *lprc = ToRECT(bounds);
    if (bounds.Empty()) return FALSE;
    // The flag is cleared before the message goes out, so a nested call or a later BeginPaint does
    // not erase again for the same request. The update region itself stays for BeginPaint to take.
    if (fErase && w->erasePending) {
        w->erasePending = false;
        if (HDC hdc = GetDC(hwnd)) {
            SendMessage(hwnd, WM_ERASEBKGND, hdc, 0);
            ReleaseDC(hwnd, hdc);
        }
    }
    return TRUE;
}

// Sends WM_PAINT straight to the window procedure instead of waiting for the queue; nothing is
// sent when neither client nor frame is pending.
void WINAPI UpdateWindow(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    if (w && ReallyVisible(*w) && (!w->update.Empty() || w->framePending)) SendMessage(hwnd, WM_PAINT, 0, 0);
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT lpps) {
    Window* w = LiveWindow(hwnd);
    if (!w || !lpps) return 0;
    // The frame comes first, with its flag already cleared so that a new request made during
    // WM_NCPAINT survives. The procedure may destroy the window, hence the second lookup.
    if (w->framePending) {
        w->framePending = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = LiveWindow(hwnd))) return 0;
    }
    // Taken and cleared before WM_ERASEBKGND is sent, so whatever is invalidated from then on
    // counts as new work for another paint.
    Region update = w->update;
    bool erase = w->erasePending;
    w->update.Clear();
    w->erasePending = false;

    IRect client = ClientInWindow(*w);
    IRect paintRect = update.Bounds().Intersect({0, 0, client.Width(), client.Height()});
    win16::IPoint origin = ClientOrigin(*w);
    // VisibleRegion answers in screen coordinates, so the update region has to move there before
    // the two are intersected. rcPaint was computed above, still in client coordinates.
    update.Offset(origin.x, origin.y);
    Region clip = IntersectRegions(VisibleRegion(*w, Area::Client, (w->style & WS_CLIPCHILDREN) != 0), update);
    HDC hdc = OpenWindowDC(hwnd, origin, clip, true);

    std::memset(lpps, 0, sizeof(*lpps));
    lpps->hdc = hdc;
    lpps->rcPaint = ToRECT(paintRect);
    lpps->fErase = erase;
    // The background is erased here; fErase tells the window whether it still has to.
    if (erase && hdc) lpps->fErase = SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) ? FALSE : TRUE;
    return hdc;
}

void WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT FAR* lpps) {
    if (!lpps) return;
    auto& dcs = State().dcs;
    auto it = dcs.find(lpps->hdc);
    // Only a context opened for painting is closed here; one from GetDC, or one already ended, is
    // left alone.
    if (it == dcs.end() || !it->second.paint) return;
    dcs.erase(it);
    win16::gdi::CloseDisplayDC(lpps->hdc);
}

}  // extern "C"
