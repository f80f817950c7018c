/*
 * Manages the one popup window that shows a tracked menu. OpenPopup creates the window, makes the
 * menu current, lays it out and only then shows it; PopupProc paints from the current menu, and
 * Highlight changes the lit row by invalidating. The shared pointer refers to the caller's
 * TrackedMenu, so ForgetPopup or ClosePopup must run before that object goes.
 */
#include "win16/user/menus/menu_popup.h"

#include "win16/user/classes.h"
#include "win16/user/move_loop.h"
#include "win16/user/user_state.h"
#include "win16/user/window_geometry.h"

namespace win16::user {
namespace {

constexpr const char* kPopupClass = "MenuPopup";

// The menu being tracked; there is never more than one.
TrackedMenu*& Current() { return State().menus.shown; }

LRESULT CALLBACK PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackedMenu* menu = Current();
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        // Messages can come before the menu is current or after it is forgotten; BeginPaint and
        // EndPaint still run then, to validate the window.
        if (menu && menu->popup == hwnd) PaintMenu(hdc, menu->items, menu->layout, menu->highlighted);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;   // every row paints all of itself
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void RegisterPopupClass() {
    if (FindClass(kPopupClass, 0)) return;
    WNDCLASS wc{};
    wc.lpfnWndProc = PopupProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kPopupClass;
    RegisterSystemClass(wc);
}

// Row -1, meaning nothing lit, is ignored here, so Highlight need not check for it.
void InvalidateRow(const TrackedMenu& menu, int row) {
    if (row < 0 || row >= static_cast<int>(menu.layout.rows.size())) return;
    RECT r = ToRECT(menu.layout.rows[static_cast<size_t>(row)]);
    InvalidateRect(menu.popup, &r, FALSE);
}

}  // namespace

bool OpenPopup(TrackedMenu& menu, IPoint at, int aboveY) {
    RegisterPopupClass();
    // Starts hidden at 1 by 1, because measuring the items needs a window's DC before the real
    // size is known.
    menu.popup = CreateWindowEx(0, kPopupClass, "", WS_POPUP | WS_BORDER, at.x, at.y, 1, 1, menu.owner, 0, 0, nullptr);
    if (!menu.popup) return false;
    Current() = &menu;
    HDC hdc = GetDC(menu.popup);
    menu.layout = LayOutMenu(hdc, menu.items);
    ReleaseDC(menu.popup, hdc);
    int border = GetSystemMetrics(SM_CXBORDER);
    ISize size{menu.layout.client.width + 2 * border, menu.layout.client.height + 2 * border};
    // Below the box when there is room, else above it.
    if (at.y + size.height > GetSystemMetrics(SM_CYSCREEN) && aboveY - size.height >= 0) at.y = aboveY - size.height;
    // For a box from 460 to 480 on a screen 480 high, a popup 100 high has moved up to 360 by now.
    // When neither side has room, this call alone places it.
    at = KeptOnScreen(at, size);
    SetWindowPos(menu.popup, HWND_TOP, at.x, at.y, size.width, size.height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Showing the window sends messages, during which it may be destroyed.
    return LiveWindow(menu.popup) != nullptr;
}

void ClosePopup(TrackedMenu& menu) {
    HWND popup = menu.popup;
    // Forgetting comes first, so messages sent while the window is destroyed find no menu; the
    // handle is copied beforehand because this clears it.
    ForgetPopup(menu);
    if (LiveWindow(popup)) DestroyWindow(popup);
}

void ForgetPopup(TrackedMenu& menu) {
    if (Current() == &menu) Current() = nullptr;
    menu.popup = 0;
}

void Highlight(TrackedMenu& menu, int row) {
    if (row == menu.highlighted) return;
    InvalidateRow(menu, menu.highlighted);
    menu.highlighted = row;
    InvalidateRow(menu, row);
}

}  // namespace win16::user
