// SC_MOVE: the window itself is the outline. It follows the keys or the
// pointer at once (so a backend that shows it natively moves it too), and
// Esc puts it back where it was.
#include "win16/user/move_loop.h"

#include <algorithm>

#include "win16/user/tracking_loop.h"
#include "win16/user/user_state.h"
#include "win16/user/window_geometry.h"

namespace win16::user {
namespace {

int KeptOnAxis(int at, int length, int screen) {
    int low = std::min(0, screen - length);
    int high = std::max(0, screen - length);
    return std::clamp(at, low, high);
}

void PlaceAt(HWND hwnd, IPoint p) {
    SetWindowPos(hwnd, 0, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

IPoint ArrowStep(WPARAM vk) {
    switch (vk) {
    case VK_LEFT: return {-kMoveStep, 0};
    case VK_RIGHT: return {kMoveStep, 0};
    case VK_UP: return {0, -kMoveStep};
    case VK_DOWN: return {0, kMoveStep};
    default: return {};
    }
}

}  // namespace

IPoint KeptOnScreen(IPoint topLeft, ISize size) {
    return {KeptOnAxis(topLeft.x, size.width, GetSystemMetrics(SM_CXSCREEN)),
            KeptOnAxis(topLeft.y, size.height, GetSystemMetrics(SM_CYSCREEN))};
}

void RunMoveLoop(HWND hwnd, bool dragging, IPoint pointer) {
    Window* w = LiveWindow(hwnd);
    if (!w || !IsTopLevel(*w) || !w->Visible()) return;
    const IPoint start{w->rect.left, w->rect.top};
    const ISize size{w->rect.Width(), w->rect.Height()};
    IPoint at = start;
    RunCaptureLoop(hwnd, MSGF_MOVE, [&](const MSG& m) {
        if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
            if (m.wParam == VK_RETURN) return true;
            if (m.wParam == VK_ESCAPE) {
                PlaceAt(hwnd, start);
                return true;
            }
            if (!dragging) {
                IPoint step = ArrowStep(m.wParam);
                IPoint next = KeptOnScreen({at.x + step.x, at.y + step.y}, size);
                if (next.x != at.x || next.y != at.y) PlaceAt(hwnd, at = next);
            }
        } else if (m.message == WM_MOUSEMOVE && m.hwnd == hwnd && dragging) {
            IPoint next = KeptOnScreen({start.x + m.pt.x - pointer.x, start.y + m.pt.y - pointer.y}, size);
            if (next.x != at.x || next.y != at.y) PlaceAt(hwnd, at = next);
        } else if (m.message == WM_LBUTTONUP && dragging) {
            return true;
        } else if (m.message == WM_LBUTTONDOWN && !dragging) {
            return true;   // a click keeps the place reached by the keys
        }
        return false;
    });
}

}  // namespace win16::user
