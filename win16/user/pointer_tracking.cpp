/*
 * Finds the window under a screen point and queues a move when that window changes under a resting
 * pointer. The search takes the first top-level window that shows at the point and then goes down
 * through its children, sending WM_NCHITTEST on the way, so window procedures run during it.
 * LayoutChanged raises a flag in the shared pointer state, and QueueSyntheticPointerMove uses it
 * up.
 */
#include "win16/user/pointer_tracking.h"

#include "win16/core/core.h"
#include "win16/user/user_state.h"
#include "win16/user/window_geometry.h"

namespace win16::user {
namespace {

// A child that answers HTTRANSPARENT (a group box around its controls)
// lets the pointer through to the siblings behind it.
bool SeeThrough(HWND child, IPoint p) {
    LRESULT hit = SendMessage(child, WM_NCHITTEST, 0, MAKELONG(p.x, p.y));
    // The handler may destroy the child, so it is looked up again. The answer is narrowed to SHORT
    // because HTTRANSPARENT is -1.
    return LookUpWindow(child) && static_cast<SHORT>(hit) == HTTRANSPARENT;
}

}  // namespace

bool ContainsVisibly(const Window& w, IPoint p) {
    if (!w.Visible()) return false;
    IRect area = WindowOnScreen(w);
    if (const Window* parent = ParentOf(w); parent && parent != &DesktopWindow()) {
        // One parent is enough: DeepestChildAt has already tested those further up.
        area = area.Intersect(ClientOnScreen(*parent));
    }
    return area.Contains(p);
}

HWND DeepestChildAt(const Window& top, IPoint p) {
    const Window* at = &top;
    for (;;) {
        const Window* next = nullptr;
        for (HWND h : at->children) {
            const Window* child = LookUpWindow(h);
            if (child && ContainsVisibly(*child, p) && !SeeThrough(h, p)) {
                next = child;
                break;
            }
        }
        // A disabled child ends the descent, so the pointer goes to its parent and not to a
        // sibling behind it.
        if (!next || !next->Enabled()) return at->hwnd;
        at = next;
    }
}

PointerTarget MouseTargetAt(IPoint screen) {
    for (HWND h : TopLevelWindows()) {
        const Window* top = LookUpWindow(h);
        if (!top || !ContainsVisibly(*top, screen)) continue;
        // A disabled window still blocks those behind it.
        if (!top->Enabled()) return {h, true};
        return {DeepestChildAt(*top, screen), false};
    }
    return {};
}

void LayoutChanged() {
    State().layoutChanged = true;
    State().pointer.layoutChanged = true;
}

void QueueSyntheticPointerMove() {
    UserState& s = State();
    if (!s.pointer.layoutChanged) return;
    s.pointer.layoutChanged = false;
    // The flag is used up even during a capture; ReleaseCapture sets it again.
    if (s.focus.capture) return;
    IPoint pos = core::CurrentBackend().CursorPos();
    PointerTarget under = MouseTargetAt(pos);
    if (under.hwnd == s.pointer.overWindow) return;
    for (const QueueEntry& e : s.queue.entries) {
        auto* raw = std::get_if<RawInput>(&e.item);
        if (raw && std::holds_alternative<PointerMotion>(raw->event)) return;   // a move is on its way
    }
    if (!under.hwnd) {
        // No window can receive a move here, so the change is only noted. Coming back to the old
        // window then counts as a change.
        s.pointer.overWindow = 0;
        return;
    }
    // overWindow is left alone: Route sets it when this move is processed.
    AppendInput(InputEvent{PointerMotion{pos}});
}

}  // namespace win16::user

using namespace win16::user;

extern "C" HWND WINAPI WindowFromPoint(POINT pt) {
    win16::IPoint p{pt.x, pt.y};
    for (HWND h : TopLevelWindows()) {
        const Window* top = LookUpWindow(h);
        // Unlike in MouseTargetAt, a disabled top-level window is skipped and the search goes on
        // behind it.
        if (top && top->Enabled() && ContainsVisibly(*top, p)) return DeepestChildAt(*top, p);
    }
    return DesktopWindow().hwnd;
}
