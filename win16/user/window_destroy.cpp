// DestroyWindow: what the window owns goes first; the window is hidden
// (activation moves on); then WM_DESTROY to it and its children, parents
// first, and WM_NCDESTROY the other way round, children first.
#include <algorithm>

#include "win16/core/handles.h"
#include "win16/user/activation.h"
#include "win16/user/painting.h"
#include "win16/user/pointer_tracking.h"
#include "win16/user/timers.h"
#include "win16/user/user_state.h"
#include "win16/user/visible_region.h"
#include "win16/user/z_order.h"

namespace win16::user {
namespace {

void Forget(HWND hwnd) {
    Window* w = LookUpWindow(hwnd);
    if (!w) return;
    UserState& s = State();
    KillWindowTimers(hwnd);
    ForgetSystemMenu(hwnd);
    PurgeMessages(hwnd);
    if (s.focus.focus == hwnd) s.focus.focus = 0;
    if (s.focus.active == hwnd) s.focus.active = 0;
    if (s.focus.capture == hwnd) s.focus.capture = 0;
    if (s.pointer.overWindow == hwnd) s.pointer.overWindow = 0;
    if (s.pointer.lastClick.hwnd == hwnd) s.pointer.lastClick = {};
    // Windows it owned outlive it without an owner.
    for (HWND h : TopLevelWindows()) {
        if (Window* o = LookUpWindow(h); o && o->owner == hwnd) o->owner = 0;
    }
    UnlinkWindow(*w);
    if (w->cls) --w->cls->liveWindows;
    s.windows.Remove(hwnd);
    core::FreeHandle(hwnd);
}

void Hide(Window& w) {
    if (!w.Visible()) return;
    LayoutSnapshot before = TakeLayoutSnapshot();
    w.style &= ~static_cast<DWORD>(WS_VISIBLE);
    RepaintUncovered(before);
    LayoutChanged();
}

}  // namespace
}  // namespace win16::user

using namespace win16::user;

extern "C" BOOL WINAPI DestroyWindow(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    if (!w || w->destroying) return FALSE;
    for (HWND h : TopLevelWindows()) {
        if (Window* owned = LiveWindow(h); owned && owned->owner == hwnd) DestroyWindow(h);
    }
    if (!(w = LiveWindow(hwnd)) || w->destroying) return TRUE;
    w->destroying = true;
    Hide(*w);
    MoveActivationAway(hwnd);

    std::vector<HWND> tree = Subtree(hwnd);
    for (HWND h : tree) {
        if (Window* t = LookUpWindow(h)) t->destroying = true;
    }
    for (HWND h : tree) {
        if (LookUpWindow(h)) SendMessage(h, WM_DESTROY, 0, 0);
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        if (LookUpWindow(*it)) SendMessage(*it, WM_NCDESTROY, 0, 0);
    }
    // Children made while it was going go with it.
    std::vector<HWND> all = Subtree(hwnd);
    for (auto it = all.rbegin(); it != all.rend(); ++it) Forget(*it);
    LayoutChanged();
    return TRUE;
}
