// Display device contexts of windows: the client area (GetDC), the whole
// window (GetWindowDC), clipped to what of it shows on the screen.
#include "win16/core/core.h"
#include "win16/gdi/gdi.h"
#include "win16/user/painting.h"
#include "win16/user/presentation.h"
#include "win16/user/user_state.h"
#include "win16/user/visible_region.h"
#include "win16/user/window_geometry.h"

namespace win16::user {

// Opens display DCs for a window or the whole screen and keeps a record of each in State().dcs,
// keyed by handle. GetDC and GetWindowDC choose an origin and a clip region, and record the DC as
// not for painting. ReleaseDC looks the handle up there and closes only such DCs.
HDC OpenWindowDC(HWND hwnd, IPoint origin, const Region& clip, bool paint) {
    const Window* w = hwnd ? LookUpWindow(hwnd) : nullptr;
    HDC hdc = gdi::OpenDisplayDC(origin, clip, w && DrawnByDisplay(*w));
    // A failed open leaves no record.
    if (hdc) State().dcs[hdc] = DisplayDC{hwnd, paint};
    return hdc;
}

namespace {

HDC WholeScreenDC() {
    ISize s = core::CurrentBackend().ScreenSize();
    // A 640 by 480 screen gives the clip 0, 0, 640, 480.
    return OpenWindowDC(0, {0, 0}, Region(IRect{0, 0, s.width, s.height}), false);
}

}  // namespace
}  // namespace win16::user

using namespace win16::user;

extern "C" {

HDC WINAPI GetDC(HWND hwnd) {
    if (!hwnd) return WholeScreenDC();
    Window* w = LiveWindow(hwnd);
    if (!w) return 0;
    return OpenWindowDC(hwnd, ClientOrigin(*w), VisibleRegion(*w, Area::Client, (w->style & WS_CLIPCHILDREN) != 0),
                        false);
}

HDC WINAPI GetWindowDC(HWND hwnd) {
    if (!hwnd) return WholeScreenDC();
    Window* w = LiveWindow(hwnd);
    if (!w) return 0;
    // Point 0, 0 is the window's own corner, not the client area's.
    win16::IRect r = WindowOnScreen(*w);
    return OpenWindowDC(hwnd, {r.left, r.top}, VisibleRegion(*w, Area::Window, (w->style & WS_CLIPCHILDREN) != 0),
                        false);
}

int WINAPI ReleaseDC(HWND hwnd, HDC hdc) {
    auto& dcs = State().dcs;
    auto it = dcs.find(hdc);
    // An unknown or already released handle gives 0, as does a paint DC, which stays recorded.
    if (it == dcs.end() || it->second.paint) return 0;
    dcs.erase(it);
    win16::gdi::CloseDisplayDC(hdc);
    return 1;
}

}  // extern "C"
