#include "win16/user/window_requests.h"

#include "win16/user/activation.h"
#include "win16/user/pointer_tracking.h"
#include "win16/user/user_state.h"

namespace win16::user {
namespace {

bool CanClose(const Window& w) {
    if (!w.Visible() || !w.Enabled() || (w.style & WS_SYSMENU) == 0) return false;
    UINT state = GetMenuState(GetSystemMenu(w.hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

// The window that takes the activation for `w`: itself, or, while it is
// disabled, the enabled window it owns (its modal dialog).
HWND ActivatedFor(const Window& w) {
    if (w.Enabled()) return w.hwnd;
    for (HWND h : TopLevelWindows()) {
        const Window* owned = LiveWindow(h);
        if (owned && owned->owner == w.hwnd && owned->Visible() && owned->Enabled()) return h;
    }
    return 0;
}

}  // namespace

std::vector<QueuedMessage> CookWindowRequest(const RawInput& input, const WindowRequest& request) {
    const Window* w = LiveWindow(request.hwnd);
    if (!w || !IsTopLevel(*w)) return {};
    if (request.kind == WindowRequest::Kind::Close) {
        if (!CanClose(*w)) return {};
        POINT at{static_cast<SHORT>(input.pos.x), static_cast<SHORT>(input.pos.y)};
        return {{MSG{w->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0, input.time, at}, {}}};
    }
    if (!w->Visible()) return {};
    if (HWND target = ActivatedFor(*w)) ActivateWindow(target, WA_ACTIVE);
    // The manager stacked and focused native windows itself: they are laid
    // out again as win16 has them, even when the activation stayed put.
    LayoutChanged();
    return {};
}

}  // namespace win16::user
