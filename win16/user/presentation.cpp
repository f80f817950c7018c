// Showing the screen: once each time the task goes idle, and only when
// something changed.
#include "win16/core/core.h"
#include "win16/gdi/gdi.h"
#include "win16/user/message_queue.h"
#include "win16/user/painting.h"
#include "win16/user/presentation.h"
#include "win16/user/user_state.h"
#include "win16/user/window_geometry.h"

namespace win16::user {

// A window larger than the screen counts too: on 640 × 480, (-4,-4)-(644,484) is cut to exactly
// the screen.
bool CoversScreen(const Window& w) {
    ISize size = core::CurrentBackend().ScreenSize();
    IRect screen{0, 0, size.width, size.height};
    return w.Visible() && w.Topmost() && WindowOnScreen(w).Intersect(screen) == screen;
}

bool DrawnByDisplay(const Window& w) {
    if (!CoversScreen(w)) return false;
    for (HWND h : DesktopWindow().children) {
        const Window* other = LookUpWindow(h);
        // Any other visible top-level window rules it out, whether in front or behind.
        if (other && other != &w && other->Visible()) return false;
    }
    return true;
}

void PresentIfChanged() {
    UserState& s = State();
    // Runs before the damage is taken, so that the desktop fill is part of this present and not
    // the next.
    PaintUncoveredDesktop();
    std::vector<IRect> damage = gdi::TakeDamage();
    // A layout change is presented even without damage, since the window list passed to the
    // backend may differ.
    if (damage.empty() && !s.layoutChanged) return;
    s.layoutChanged = false;
    Backend& backend = core::CurrentBackend();
    std::vector<TopLevelWindow>& windows = s.shown;
    windows.clear();
    bool saverMode = false;
    // The desktop's children read in place, not copied (TopLevelWindows):
    // nothing here changes the tree.
    for (HWND h : DesktopWindow().children) {
        const Window* w = LookUpWindow(h);
        if (!w || !w->Visible()) continue;
        // Children are kept front first, so the list reaches the backend in z-order.
        windows.push_back(TopLevelWindow{h, WindowOnScreen(*w), w->Topmost(), s.focus.active == h, w->text, w->owner});
        if (CoversScreen(*w)) saverMode = true;
    }
    PresentInfo info{saverMode, PointerHidden(), windows};
    backend.Present(gdi::Screen(), damage, info);
}

}  // namespace win16::user
