// Showing, hiding, moving, sizing and restacking windows. Every change
// repaints what it uncovers and lets the backend see the new layout.
#include "win16/user/activation.h"
#include "win16/user/capture.h"
#include "win16/user/painting.h"
#include "win16/user/pointer_tracking.h"
#include "win16/user/user_state.h"
#include "win16/user/visible_region.h"
#include "win16/user/window_geometry.h"
#include "win16/user/z_order.h"

namespace win16::user {
namespace {

// Commands outside this list, such as SW_SHOWNA, show the window but leave the activation where it
// is.
bool ShowActivates(int cmd) {
    switch (cmd) {
    case SW_SHOWNORMAL:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMAXIMIZED:
    case SW_SHOW:
    case SW_RESTORE: return true;
    default: return false;
    }
}

void SetVisible(Window& w, bool visible) {
    // Must come before the style bit changes, since RepaintUncovered works from the layout as it
    // was.
    LayoutSnapshot before = TakeLayoutSnapshot();
    if (visible) {
        w.style |= WS_VISIBLE;
    } else {
        w.style &= ~static_cast<DWORD>(WS_VISIBLE);
        // Children disappear with their parent though their own WS_VISIBLE stays set, so the whole
        // subtree, this window included, drops its update.
        for (HWND h : Subtree(w.hwnd)) {
            if (Window* t = LookUpWindow(h)) ForgetUpdate(*t);
        }
    }
    RepaintUncovered(before);
    LayoutChanged();
}

// The special values are tested first; what is left is HWND_BOTTOM or the handle of a sibling to
// stand behind.
void Restack(Window& w, HWND insertAfter) {
    if (insertAfter == HWND_TOPMOST) {
        SetTopmost(w, true);
    } else if (insertAfter == HWND_NOTOPMOST) {
        SetTopmost(w, false);
    } else if (insertAfter == HWND_TOP) {
        RaiseWindow(w);
    } else {
        PlaceWindowBehind(w, insertAfter);
    }
}

// Sends WM_SIZE and then WM_MOVE, each only if that part differs from `before`. It takes a handle
// because a message handler may destroy the window, so the pointer is looked up again after
// WM_SIZE. `now` is a copy, so a handler that moves the window again does not disturb the second
// comparison.
void NotifyMoveAndSize(HWND hwnd, const IRect& before) {
    Window* w = LiveWindow(hwnd);
    if (!w) return;
    IRect now = w->rect;
    if (now.Width() != before.Width() || now.Height() != before.Height()) {
        IRect c = ClientInWindow(*w);
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELONG(c.Width(), c.Height()));
        if (!(w = LiveWindow(hwnd))) return;
    }
    if (now.left != before.left || now.top != before.top) {
        IPoint origin = ClientOrigin(*w);
        IPoint parentOrigin = ParentClientOrigin(*w);
        // WM_MOVE carries the client area's origin relative to the parent's client area, not the
        // corner of the window rectangle.
        SendMessage(hwnd, WM_MOVE, 0, MAKELONG(origin.x - parentOrigin.x, origin.y - parentOrigin.y));
    }
}

}  // namespace
}  // namespace win16::user

using namespace win16::user;
using win16::IRect;

extern "C" {

// Returns whether the window was visible before the call, not whether the call worked.
BOOL WINAPI ShowWindow(HWND hwnd, int nCmdShow) {
    Window* w = LiveWindow(hwnd);
    if (!w) return FALSE;
    BOOL wasVisible = w->Visible();
    bool show = nCmdShow != SW_HIDE;
    if (show != static_cast<bool>(wasVisible)) {
        SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
        // WM_SHOWWINDOW goes out before the style changes, and its handler may have destroyed the
        // window.
        if (!(w = LiveWindow(hwnd))) return wasVisible;
        SetVisible(*w, show);
        if (!show) MoveActivationAway(hwnd);
    }
    // This stands outside the branch above, so showing a window that is already visible still
    // activates it.
    if (show && (w = LiveWindow(hwnd)) && IsTopLevel(*w) && w->Enabled() && ShowActivates(nCmdShow)) {
        ActivateWindow(hwnd, WA_ACTIVE);
    }
    return wasVisible;
}

// Changes the rectangle and the order first, repaints once for both, and only then sends messages.
// The snapshot has to be taken before the first change.
BOOL WINAPI SetWindowPos(HWND hwnd, HWND hwndInsertAfter, int x, int y, int cx, int cy, UINT fuFlags) {
    Window* w = LiveWindow(hwnd);
    if (!w) return FALSE;
    IRect before = w->rect;
    bool redraw = !(fuFlags & SWP_NOREDRAW);
    LayoutSnapshot snapshot;
    if (redraw) snapshot = TakeLayoutSnapshot();
    if (!(fuFlags & SWP_NOMOVE)) w->rect = w->rect.Offset(x - w->rect.left, y - w->rect.top);
    // Uses the corner as already moved by the line above; a negative size becomes 0.
    if (!(fuFlags & SWP_NOSIZE)) w->rect = IRect::FromSize(w->rect.left, w->rect.top, std::max(0, cx), std::max(0, cy));
    if (!(fuFlags & SWP_NOZORDER)) Restack(*w, hwndInsertAfter);
    if (redraw) RepaintUncovered(snapshot);
    LayoutChanged();
    NotifyMoveAndSize(hwnd, before);
    // SW_SHOWNA leaves activation to the end of this function, where SWP_NOACTIVATE is honoured.
    if (fuFlags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOWNA);
    if (fuFlags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    // The messages sent above may have destroyed the window, so the old pointer must not be used.
    w = LiveWindow(hwnd);
    if (w && !(fuFlags & SWP_NOACTIVATE) && IsTopLevel(*w) && w->Visible() && w->Enabled()) {
        ActivateWindow(hwnd, WA_ACTIVE);
    }
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int nLeft, int nTop, int nWidth, int nHeight, BOOL fRepaint) {
    // SWP_NOZORDER makes the insert-after argument of 0 below meaningless, so the order stays as
    // it is.
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (fRepaint ? 0 : SWP_NOREDRAW);
    return SetWindowPos(hwnd, 0, nLeft, nTop, nWidth, nHeight, flags);
}

void WINAPI BringWindowToTop(HWND hwnd) { SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL WINAPI EnableWindow(HWND hwnd, BOOL fEnable) {
    Window* w = LiveWindow(hwnd);
    if (!w) return FALSE;
    BOOL wasDisabled = !w->Enabled();
    // No change means no message: WM_ENABLE is sent only when the state really flips.
    if (static_cast<bool>(fEnable) == !wasDisabled) return wasDisabled;
    if (fEnable) {
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        w->style |= WS_DISABLED;
        UserState& s = State();
        // IsAncestor does not count a window as its own ancestor, hence the separate test for the
        // window itself.
        if (s.focus.focus == hwnd || IsAncestor(hwnd, s.focus.focus)) SetFocus(0);
        CancelCaptureWithin(hwnd);
    }
    State().pointer.layoutChanged = true;
    SendMessage(hwnd, WM_ENABLE, fEnable ? TRUE : FALSE, 0);
    return wasDisabled;
}

}  // extern "C"
