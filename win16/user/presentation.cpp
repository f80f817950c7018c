// Showing the screen: once each time the task goes idle, and only when
// something changed.
#include "win16/core/core.h"
#include "win16/gdi/gdi.h"
#include "win16/user/message_queue.h"
#include "win16/user/user_state.h"
#include "win16/user/window_geometry.h"

namespace win16::user {

void PresentIfChanged() {
    UserState& s = State();
    std::vector<IRect> damage = gdi::TakeDamage();
    if (damage.empty() && !s.layoutChanged) return;
    s.layoutChanged = false;
    Backend& backend = core::CurrentBackend();
    ISize size = backend.ScreenSize();
    IRect screen{0, 0, size.width, size.height};
    std::vector<TopLevelWindow>& windows = s.shown;
    windows.clear();
    bool saverMode = false;
    // The desktop's children read in place, not copied (TopLevelWindows):
    // nothing here changes the tree.
    for (HWND h : DesktopWindow().children) {
        const Window* w = LookUpWindow(h);
        if (!w || !w->Visible()) continue;
        IRect r = WindowOnScreen(*w);
        windows.push_back(TopLevelWindow{h, r, w->Topmost(), s.focus.active == h, w->text, w->owner});
        // A visible top-most window over the whole screen makes it a saver's.
        if (w->Topmost() && r.Intersect(screen) == screen) saverMode = true;
    }
    PresentInfo info{saverMode, PointerHidden(), windows};
    backend.Present(gdi::Screen(), damage, info);
}

}  // namespace win16::user
