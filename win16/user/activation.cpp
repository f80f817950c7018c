// Activation and focus. Deactivating sends WM_NCACTIVATE(FALSE) (which may
// refuse), WM_ACTIVATE(WA_INACTIVE) and, when the task loses its last active
// window, WM_ACTIVATEAPP(FALSE); activating sends WM_ACTIVATEAPP(TRUE) when
// the task had none, then WM_NCACTIVATE(TRUE) and WM_ACTIVATE, whose default
// handling gives the window the focus.
#include "win16/user/activation.h"

#include "win16/user/capture.h"
#include "win16/user/pointer_tracking.h"
#include "win16/user/user_state.h"
#include "win16/user/visible_region.h"
#include "win16/user/z_order.h"

namespace win16::user {
namespace {

// Message handlers can destroy windows, so a stored handle is read through this: a dead one counts
// as 0.
HWND Live(HWND h) { return LiveWindow(h) ? h : 0; }

void TellTopLevelWindows(BOOL active) {
    for (HWND h : TopLevelWindows()) {
        if (LiveWindow(h)) SendMessage(h, WM_ACTIVATEAPP, static_cast<WPARAM>(active), 0);
    }
}

bool CanBeActive(const Window& w, HWND leaving) {
    // Neither the window that leaves nor one below it can take over.
    return w.Visible() && w.Enabled() && !w.destroying && w.hwnd != leaving && !IsAncestor(leaving, w.hwnd);
}

// After `leaving` goes: its owner, or else the front-most top-level window
// that can be active.
HWND NextActiveWindow(const Window& leaving) {
    if (Window* owner = LiveWindow(leaving.owner); owner && CanBeActive(*owner, leaving.hwnd)) return owner->hwnd;
    for (HWND h : TopLevelWindows()) {
        Window* w = LiveWindow(h);
        if (w && CanBeActive(*w, leaving.hwnd)) return h;
    }
    return 0;
}

}  // namespace

// Each SendMessage here can run code that destroys windows, so handles are checked again after it.
// The old window gets its messages while it is still the active one; the new one gets its own
// after the state has changed.
bool ActivateWindow(HWND hwnd, WORD how, bool force) {
    UserState& s = State();
    HWND old = Live(s.focus.active);
    if (hwnd == old) return false;
    if (hwnd && !LiveWindow(hwnd)) return false;
    if (old) {
        LRESULT letGo = SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        // A refusal counts only while the window lives: one destroyed by its own handler no longer
        // holds the activation.
        if (!letGo && !force && LiveWindow(old)) return false;
        if (LiveWindow(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELONG(hwnd, 0));
    }
    // If the new window died during the messages above, this stores 0 and the task is left with no
    // active window.
    s.focus.active = Live(hwnd);
    LayoutChanged();
    if (!s.focus.active) {
        if (old) TellTopLevelWindows(FALSE);
        if (HWND focus = Live(s.focus.focus)) {
            // Cleared first, so that GetFocus already answers 0 inside the WM_KILLFOCUS handler.
            s.focus.focus = 0;
            SendMessage(focus, WM_KILLFOCUS, 0, 0);
        }
        return true;
    }
    if (!old) TellTopLevelWindows(TRUE);
    if (Window* w = LiveWindow(hwnd)) {
        // What the raise uncovers of it is painted again.
        LayoutSnapshot before = TakeLayoutSnapshot();
        RaiseWindow(*w);
        RepaintUncovered(before);
        LayoutChanged();
    }
    if (LiveWindow(hwnd)) SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    if (LiveWindow(hwnd)) SendMessage(hwnd, WM_ACTIVATE, how, MAKELONG(old, 0));
    // The focus stays within the active window.
    HWND focus = Live(s.focus.focus);
    // A focus that WM_ACTIVATE did not move may still lie in the old window; it is dropped, not
    // left there.
    if (focus && s.focus.active && focus != s.focus.active && !IsAncestor(s.focus.active, focus)) SetFocus(0);
    return true;
}

void DisplayFocusChanged(bool gained) {
    FocusState& f = State().focus;
    // A second loss in a row would overwrite the remembered window with 0.
    if (gained == f.displayFocused) return;
    f.displayFocused = gained;
    if (!gained) {
        HWND old = Live(f.active);
        // A window that refused to let go is still active, so there is nothing to bring back
        // later.
        f.activeBeforeFocusLoss = old && ActivateWindow(0, WA_INACTIVE) ? old : 0;
        return;
    }
    HWND back = f.activeBeforeFocusLoss;
    f.activeBeforeFocusLoss = 0;
    Window* w = LiveWindow(back);
    // A window activated in the meantime keeps its place, and a hidden or disabled one is not
    // brought back.
    if (!Live(f.active) && w && w->Visible() && w->Enabled()) ActivateWindow(back, WA_ACTIVE);
}

void MoveActivationAway(HWND hwnd) {
    UserState& s = State();
    Window* w = LiveWindow(hwnd);
    if (!w) return;
    CancelCaptureWithin(hwnd);
    // The holder's WM_CANCELMODE handler may have destroyed the window, so it is looked up again.
    if (!(w = LiveWindow(hwnd))) return;
    // Otherwise DisplayFocusChanged(true) could activate a window that is being hidden.
    if (s.focus.activeBeforeFocusLoss == hwnd) s.focus.activeBeforeFocusLoss = 0;
    if (s.focus.active == hwnd) {
        // Done before the focus is looked at, because activating the next window can already take
        // the focus away from here.
        ActivateWindow(NextActiveWindow(*w), WA_ACTIVE, true);
        if (!(w = LiveWindow(hwnd))) return;
    }
    HWND focus = Live(s.focus.focus);
    if (focus && (focus == hwnd || IsAncestor(hwnd, focus))) {
        // A child's focus goes to its parent; a top-level window's went with the activation.
        Window* parent = IsTopLevel(*w) ? nullptr : LiveWindow(w->parent);
        if (parent && !parent->destroying) {
            SetFocus(parent->hwnd);
        } else {
            s.focus.focus = 0;
            SendMessage(focus, WM_KILLFOCUS, 0, 0);
        }
    }
}

}  // namespace win16::user

using namespace win16::user;

extern "C" {

HWND WINAPI GetActiveWindow(void) { return LiveWindow(State().focus.active) ? State().focus.active : 0; }

HWND WINAPI SetActiveWindow(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    if (!w || !IsTopLevel(*w)) return 0;
    HWND previous = GetActiveWindow();
    if (hwnd == previous) return previous;
    // A result of 0 can also mean success when no window was active before.
    return ActivateWindow(hwnd, WA_ACTIVE) ? previous : 0;
}

HWND WINAPI GetFocus(void) { return LiveWindow(State().focus.focus) ? State().focus.focus : 0; }

HWND WINAPI SetFocus(HWND hwnd) {
    UserState& s = State();
    HWND old = GetFocus();
    if (hwnd == old) return old;
    if (hwnd) {
        Window* w = LiveWindow(hwnd);
        if (!w) return 0;
        HWND top = TopLevelOf(*w).hwnd;
        // The focus may only enter the active window, so its top-level window is activated first,
        // which the old one can refuse. Activation may itself have put the focus on `hwnd`; then
        // the messages below must not be sent again.
        if (top != GetActiveWindow()) {
            ActivateWindow(top, WA_ACTIVE);
            if (GetActiveWindow() != top) return 0;
            if (GetFocus() == hwnd) return old;
        }
    }
    // Read again, since activation may have moved the focus after `old` was taken.
    HWND current = GetFocus();
    s.focus.focus = hwnd;
    if (current) SendMessage(current, WM_KILLFOCUS, hwnd, 0);
    // The WM_KILLFOCUS handler may have sent the focus elsewhere; then `hwnd` is not told that it
    // gained it.
    if (hwnd && GetFocus() == hwnd) SendMessage(hwnd, WM_SETFOCUS, current, 0);
    return old;
}

}  // extern "C"
