/*
 * Runs nested message loops that end when their condition fails, their handler is done or WM_QUIT
 * arrives.
 */
#include "win16/user/tracking_loop.h"

namespace win16::user {

void RunTrackingLoop(int filterCode, const std::function<bool()>& going, const std::function<bool(const MSG&)>& handle) {
    while (going()) {
        MSG m;
        if (!GetMessage(&m, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return;
        }
        if (CallMsgFilter(&m, filterCode)) continue;
        if (handle(m)) return;
    }
}

void RunCaptureLoop(HWND hwnd, int filterCode, const std::function<bool(const MSG&)>& onInput) {
    SetCapture(hwnd);
    RunTrackingLoop(
        filterCode, [&] { return IsWindow(hwnd) && GetCapture() == hwnd; },
        [&](const MSG& m) {
            if (IsInputMessage(m.message)) return onInput(m);
            DispatchMessage(&m);
            return false;
        });
    // Released only if still held here, so another window's capture is not taken away.
    if (IsWindow(hwnd) && GetCapture() == hwnd) ReleaseCapture();
}

bool IsInputMessage(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

}  // namespace win16::user
