// The default handling of window messages.
#include <algorithm>

#include "win16/user/activation.h"
#include "win16/user/caption_boxes.h"
#include "win16/user/message_params.h"
#include "win16/user/menus/system_commands.h"
#include "win16/user/move_loop.h"
#include "win16/user/nonclient.h"
#include "win16/user/painting.h"
#include "win16/user/pointer_tracking.h"
#include "win16/user/user_state.h"
#include "win16/user/window_geometry.h"
#include "win16/user/window_zoom.h"
#include "win16/user/z_order.h"

namespace win16::user {
namespace {

LRESULT EraseBackground(const Window& w, HDC hdc) {
    HBRUSH brush = w.cls ? w.cls->background : 0;
    // The 0 becomes the answer to WM_ERASEBKGND and says that the background is still unpainted,
    // which leaves the filling to the window's own painting.
    if (!brush || !hdc) return 0;
    RECT rc;
    GetClientRect(w.hwnd, &rc);
    FillWithBrush(hdc, rc, brush);
    return 1;
}

LRESULT SetTextFrom(Window& w, LPARAM lParam) {
    w.text = TextFromLParam(lParam);
    if (HasCaption(w.style)) w.framePending = true;
    // A top-level window's text is its title on the desktop too.
    if (IsTopLevel(w)) LayoutChanged();
    return TRUE;
}

bool CanTakeTurn(const Window& w, HWND current) {
    return w.hwnd != current && w.Visible() && w.Enabled() && !w.destroying;
}

// Alt+Esc sends the active window to the back and activates the next one;
// Alt+Shift+Esc activates the one at the back.
void SwitchWindow(HWND hwnd, bool next) {
    Window* w = LiveWindow(hwnd);
    if (!w) return;
    Window& top = TopLevelOf(*w);
    // The list runs from front to back. With A, B, C and A active, `next` puts A at the bottom and
    // activates B; otherwise the reversed list offers C first. Handles are looked up again in the
    // loop, and windows owned by the active one are passed over.
    std::vector<HWND> order = TopLevelWindows();
    if (!next) std::reverse(order.begin(), order.end());
    for (HWND h : order) {
        Window* other = LiveWindow(h);
        if (!other || !CanTakeTurn(*other, top.hwnd) || other->owner == top.hwnd) continue;
        // Done once a successor is known, so that a window with no other to switch to keeps its
        // place.
        if (next) PlaceWindowBehind(top, HWND_BOTTOM);
        ActivateWindow(h, WA_ACTIVE);
        return;
    }
}

IPoint PointIn(LPARAM lParam) {
    POINT p = PointFromLParam(lParam);
    return {p.x, p.y};
}

// The low four bits of a system command carry the hit-test code that made
// it: SC_MOVE with HTCAPTION is a drag of the caption.
LRESULT SystemCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
    switch (command & 0xFFF0) {
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case SC_NEXTWINDOW: SwitchWindow(hwnd, true); break;
    case SC_PREVWINDOW: SwitchWindow(hwnd, false); break;
    case SC_MOVE: RunMoveLoop(hwnd, (command & 0x000F) == HTCAPTION, PointIn(lParam)); break;
    case SC_SIZE: RunSizeLoop(hwnd, static_cast<int>(command & 0x000F), PointIn(lParam)); break;
    case SC_MAXIMIZE: MaximiseWindow(hwnd); break;
    case SC_RESTORE: RestoreWindow(hwnd); break;
    // The desktop has no icons to minimise to: a window that wants to go
    // out of sight on SC_MINIMIZE hides itself.
    case SC_MINIMIZE: break;
    case SC_MOUSEMENU: TrackSystemMenu(hwnd, false); break;
    case SC_KEYMENU:
        if (lParam == ' ') TrackSystemMenu(hwnd, true);
        break;
    // The task list has nothing to show: accepted, and nothing happens.
    case SC_TASKLIST:
    default: break;
    }
    return 0;
}

// What the maximise box does now: maximise, or restore a maximised window.
WPARAM ZoomCommand(HWND hwnd) { return IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE; }

// A press on the caption drags the window (not a maximised one); on the
// system-menu box it opens the menu; on a caption box it gives the box's
// command when it is let go there; on a thick frame's edge or corner it
// sizes the window.
LRESULT NonClientButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam) {
    auto code = static_cast<int>(hit);
    if (code == HTCAPTION && !IsZoomed(hwnd)) SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
    if (code == HTSYSMENU) SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam);
    if ((code == HTREDUCE || code == HTZOOM) && TrackCaptionBox(hwnd, code)) {
        SendMessage(hwnd, WM_SYSCOMMAND, code == HTREDUCE ? SC_MINIMIZE : ZoomCommand(hwnd), lParam);
    }
    if (code >= HTLEFT && code <= HTBOTTOMRIGHT) SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE | (code - HTLEFT + 1), lParam);
    return 0;
}

// A double click on the caption of a window with a maximise box maximises
// or restores it.
LRESULT NonClientDoubleClick(const Window& w, WPARAM hit, LPARAM lParam) {
    if (static_cast<int>(hit) == HTCAPTION && (w.style & WS_MAXIMIZEBOX)) SendMessage(w.hwnd, WM_SYSCOMMAND, ZoomCommand(w.hwnd), lParam);
    return 0;
}

// The keys that become system commands, sent to the top-level window.
LRESULT SystemKey(HWND hwnd, UINT message, WPARAM vk, LPARAM lParam) {
    Window* w = LiveWindow(hwnd);
    if (!w) return 0;
    HWND top = TopLevelOf(*w).hwnd;
    // Bit 29 of a key message's lParam is set while Alt is down. GetKeyState below reports a held
    // key by its top bit, hence the tests for a negative value.
    bool alt = (static_cast<DWORD>(lParam) & (1u << 29)) != 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    // Tested for both key messages. With Alt down as well, Esc goes on to the branch below and
    // switches windows.
    if (vk == VK_ESCAPE && control && !alt) {
        SendMessage(top, WM_SYSCOMMAND, SC_TASKLIST, 0);
    } else if (message == WM_SYSKEYDOWN && alt) {
        if (vk == VK_F4) SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        if (vk == VK_ESCAPE) SendMessage(top, WM_SYSCOMMAND, shift ? SC_PREVWINDOW : SC_NEXTWINDOW, 0);
        if (vk == VK_SPACE) SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    }
    return 0;
}

// A parent that passes the message on to DefWindowProc asks its own parent in turn, so the
// outermost window chooses first. The result is FALSE even after a pointer was set here: TRUE
// would stop the child below from setting its own.
LRESULT SetCursorDefault(const Window& w, WPARAM wParam, LPARAM lParam) {
    // A parent may choose the pointer for its children.
    if (!IsTopLevel(w) && SendMessage(w.parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    int hit = static_cast<SHORT>(LOWORD(lParam));
    if (hit == HTCLIENT) {
        if (w.cls && w.cls->cursor) SetCursor(w.cls->cursor);
    } else if (hit != HTNOWHERE && hit != HTERROR) {
        SetCursor(LoadCursor(0, IDC_ARROW));
    }
    return FALSE;
}

LRESULT MouseActivateDefault(const Window& w, WPARAM wParam, LPARAM lParam) {
    if (!IsTopLevel(w)) {
        // Zero counts as no answer. A parent that leaves the message to DefWindowProc gives
        // MA_ACTIVATE, which ends the search.
        if (LRESULT parent = SendMessage(w.parent, WM_MOUSEACTIVATE, wParam, lParam)) return parent;
    }
    return MA_ACTIVATE;
}

}  // namespace
}  // namespace win16::user

using namespace win16::user;

extern "C" LRESULT WINAPI DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    Window* w = LiveWindow(hwnd);
    if (!w) return 0;
    switch (uMsg) {
    case WM_NCCREATE: {
        auto cs = static_cast<const CREATESTRUCT*>(MapSL(static_cast<SEGPTR>(lParam)));
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCHITTEST: return HitTest(*w, PointIn(lParam));
    case WM_NCPAINT: PaintFrame(hwnd); return 0;
    case WM_NCACTIVATE:
        // The caption shows the new state at the next paint.
        if (w->cls && HasCaption(w->style)) w->framePending = true;
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(lParam)) SetFocus(hwnd);
        return 0;
    case WM_MOUSEACTIVATE: return MouseActivateDefault(*w, wParam, lParam);
    case WM_SETCURSOR: return SetCursorDefault(*w, wParam, lParam);
    case WM_ERASEBKGND: return EraseBackground(*w, static_cast<HDC>(wParam));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_QUERYENDSESSION: return TRUE;   // the session may end
    case WM_CANCELMODE:
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_SYSCOMMAND: return SystemCommand(hwnd, wParam, lParam);
    case WM_NCLBUTTONDOWN: return NonClientButtonDown(hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK: return NonClientDoubleClick(*w, wParam, lParam);
    // A child that does not scroll hands the wheel to its parent.
    case WM_MOUSEWHEEL: return IsTopLevel(*w) ? 0 : SendMessage(w->parent, uMsg, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return SystemKey(hwnd, uMsg, wParam, lParam);
    case WM_SETTEXT: return SetTextFrom(*w, lParam);
    case WM_GETTEXT: return CopyTextToLParam(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    default: return 0;
    }
}
