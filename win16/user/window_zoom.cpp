/*
 * Changes a top-level window's rectangle to maximise, restore or size it, always through Place,
 * which leaves the sibling order and the activation alone. WS_MAXIMIZE marks that `restored` holds
 * the rectangle to go back to, and a window with that style cannot be sized. The two sizing loops
 * work out each rectangle from the starting one and the whole travel so far, not from the last
 * step, which is why Esc needs only the start.
 */
#include "win16/user/window_zoom.h"

#include <algorithm>

#include "win16/user/move_loop.h"
#include "win16/user/tracking_loop.h"
#include "win16/user/user_state.h"
#include "win16/user/window_geometry.h"

namespace win16::user {
namespace {

constexpr UINT kPlaceOnly = SWP_NOZORDER | SWP_NOACTIVATE;

void Place(HWND hwnd, const IRect& r) { SetWindowPos(hwnd, 0, r.left, r.top, r.Width(), r.Height(), kPlaceOnly); }

// Null for the desktop, for a child window and for one already being destroyed, so callers simply
// stop.
Window* SizableTopLevel(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    return w && IsTopLevel(*w) && !w->destroying ? w : nullptr;
}

struct Sides {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
};

// A number outside 1 to 8 picks no side, which RunSizeLoop takes as nothing to do.
Sides SidesOf(int side) {
    switch (side) {
    case 1: return {true, false, false, false};
    case 2: return {false, true, false, false};
    case 3: return {false, false, true, false};
    case 4: return {true, false, true, false};
    case 5: return {false, true, true, false};
    case 6: return {false, false, false, true};
    case 7: return {true, false, false, true};
    case 8: return {false, true, false, true};
    default: return {};
    }
}

// The start rectangle with the sides that move moved by the pointer's
// travel, never below the smallest size.
IRect Sized(const IRect& start, Sides s, int dx, int dy) {
    int minWidth = GetSystemMetrics(SM_CXMINTRACK);
    int minHeight = GetSystemMetrics(SM_CYMINTRACK);
    IRect r = start;
    // The opposite side stays fixed, so the limit holds the moving one. With left 100, right 300
    // and a smallest width of 120, a travel of 150 gives min(250, 180) = 180.
    if (s.left) r.left = std::min(start.left + dx, start.right - minWidth);
    if (s.right) r.right = std::max(start.right + dx, start.left + minWidth);
    if (s.top) r.top = std::min(start.top + dy, start.bottom - minHeight);
    if (s.bottom) r.bottom = std::max(start.bottom + dy, start.top + minHeight);
    return r;
}

}  // namespace

void MaximiseWindow(HWND hwnd) {
    Window* w = SizableTopLevel(hwnd);
    // Maximising twice would overwrite `restored` with the maximised rectangle.
    if (!w || (w->style & WS_MAXIMIZE)) return;
    w->restored = w->rect;
    w->style |= WS_MAXIMIZE;
    // Measured after WS_MAXIMIZE is set, so it is the maximised window's frame. An edge of 4 on a
    // 640 by 480 screen gives -4, -4, 644, 484.
    int edge = FrameOf(w->style, w->exStyle).left;
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    w->framePending = true;
    Place(hwnd, {-edge, -edge, width + edge, height + edge});
}

void RestoreWindow(HWND hwnd) {
    Window* w = SizableTopLevel(hwnd);
    if (!w || !(w->style & WS_MAXIMIZE)) return;
    w->style &= ~static_cast<DWORD>(WS_MAXIMIZE);
    w->framePending = true;
    Place(hwnd, w->restored);
}

// Sizing by the keys: an arrow moves the edge already picked on its axis,
// or picks the one it points to.
void RunKeyboardSizeLoop(HWND hwnd, IRect start) {
    Sides sides;
    IRect at = start;
    int dx = 0;
    int dy = 0;
    // The handler answers true to end the loop and false to go on.
    RunCaptureLoop(hwnd, MSGF_MOVE, [&](const MSG& m) {
        if (m.message == WM_LBUTTONDOWN) return true;
        if (m.message != WM_KEYDOWN && m.message != WM_SYSKEYDOWN) return false;
        switch (m.wParam) {
        case VK_RETURN: return true;
        case VK_ESCAPE: Place(hwnd, start); return true;
        case VK_LEFT:
        case VK_RIGHT:
            // Once picked, an edge keeps its axis: Right, Right, Left leaves the right edge one
            // step out and never touches the left one. The other axis is still free, so Up then
            // sizes by the corner.
            if (!sides.left && !sides.right) (m.wParam == VK_LEFT ? sides.left : sides.right) = true;
            dx += m.wParam == VK_LEFT ? -kMoveStep : kMoveStep;
            break;
        case VK_UP:
        case VK_DOWN:
            if (!sides.top && !sides.bottom) (m.wParam == VK_UP ? sides.top : sides.bottom) = true;
            dy += m.wParam == VK_UP ? -kMoveStep : kMoveStep;
            break;
        default: return false;
        }
        IRect next = Sized(start, sides, dx, dy);
        // Keys that leave the rectangle as it was, as at the smallest size, cause no SetWindowPos.
        if (!(next == at)) Place(hwnd, at = next);
        return false;
    });
}

void RunSizeLoop(HWND hwnd, int side, IPoint pointer) {
    Window* w = SizableTopLevel(hwnd);
    if (!w || !w->Visible() || (w->style & WS_MAXIMIZE) || !(w->style & WS_THICKFRAME)) return;
    if (side == 0) {
        RunKeyboardSizeLoop(hwnd, w->rect);
        return;
    }
    Sides sides = SidesOf(side);
    if (!(sides.left || sides.right || sides.top || sides.bottom)) return;
    // A copy, because w->rect follows the window while Esc needs the place it started from.
    const IRect start = w->rect;
    IRect at = start;
    RunCaptureLoop(hwnd, MSGF_MOVE, [&](const MSG& m) {
        if (m.message == WM_MOUSEMOVE) {
            // `pointer` must be in screen coordinates, as m.pt is.
            IRect next = Sized(start, sides, m.pt.x - pointer.x, m.pt.y - pointer.y);
            if (!(next == at)) Place(hwnd, at = next);
        } else if (m.message == WM_LBUTTONUP) {
            return true;
        } else if ((m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) && m.wParam == VK_ESCAPE) {
            Place(hwnd, start);
            return true;
        }
        return false;
    });
}

}  // namespace win16::user

using namespace win16::user;

extern "C" BOOL WINAPI IsZoomed(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}
