// STATIC: text (left, centred or right, wrapped at word breaks and at line
// feeds), an icon, or a filled rectangle.
#include <algorithm>
#include <string>

#include "win16/user/controls/control_classes.h"
#include "win16/user/look/painter.h"
#include "win16/user/controls/static_control.h"
#include "win16/user/painting.h"

namespace win16::user {
namespace {

DWORD StaticType(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & kStaticTypeMask; }

HICON StaticIcon(HWND hwnd) { return GetWindowWord(hwnd, kStaticIconOffset); }

// The icon control takes the icon's size.
LRESULT SetIcon(HWND hwnd, HICON icon) {
    HICON old = StaticIcon(hwnd);
    SetWindowWord(hwnd, kStaticIconOffset, icon);
    if (icon) SetWindowPos(hwnd, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RepaintNow(hwnd);
    // The old handle goes back to the sender and is not destroyed here.
    return old;
}

// An icon static's text names the icon among its instance's resources.
void LoadNamedIcon(HWND hwnd, const CREATESTRUCT* cs) {
    // An ordinal is a number in the place of a pointer, so IS_INTRESOURCE has to be tested before
    // the name's first character is read. If a part is missing, the control starts without an
    // icon.
    if (!cs || !cs->hInstance || !cs->lpszName || IS_INTRESOURCE(cs->lpszName) || !*cs->lpszName) return;
    if (HICON icon = LoadIcon(cs->hInstance, cs->lpszName)) SetIcon(hwnd, icon);
}

// The type is a number in the low four bits, not a set of flags, so it is compared whole after
// masking. SS_NOPREFIX lies outside the mask and combines with any type.
UINT TextFormat(HWND hwnd) {
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    UINT format = DT_EXPANDTABS;
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    switch (style & kStaticTypeMask) {
    case SS_CENTER: return format | DT_CENTER | DT_WORDBREAK;
    case SS_RIGHT: return format | DT_RIGHT | DT_WORDBREAK;
    case SS_SIMPLE: return format | DT_SINGLELINE;
    default: return format | DT_WORDBREAK;
    }
}

void PaintText(HWND hwnd, HDC hdc, const RECT& client) {
    FillWithBrush(hdc, client, ControlBrush(hwnd, hdc, CTLCOLOR_STATIC));
    if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    HFONT old = SelectControlFont(hdc, hwnd);
    SetBkMode(hdc, TRANSPARENT);
    std::string text(ControlText(hwnd));
    RECT r = client;
    // A label reaching past its parent's client area wraps at that edge, a
    // pixel short of it, so that no letter runs into the frame.
    if (HWND parent = GetParent(hwnd); parent && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) {
        RECT parentClient;
        GetClientRect(parent, &parentClient);
        POINT edge{parentClient.right, 0};
        ClientToScreen(parent, &edge);
        ScreenToClient(hwnd, &edge);
        if (edge.x - 1 > r.left) r.right = std::min<SHORT>(r.right, static_cast<SHORT>(edge.x - 1));
    }
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r, TextFormat(hwnd));
    if (old) SelectObject(hdc, old);
}

LRESULT Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc) {
        RECT client;
        GetClientRect(hwnd, &client);
        switch (StaticType(hwnd)) {
        case SS_ICON:
            FillWithBrush(hdc, client, ControlBrush(hwnd, hdc, CTLCOLOR_STATIC));
            if (HICON icon = StaticIcon(hwnd)) DrawIcon(hdc, 0, 0, icon);
            break;
        case SS_BLACKRECT: FillSysColor(hdc, client, COLOR_WINDOWFRAME); break;
        default: PaintText(hwnd, hdc, client); break;
        }
    }
    // Runs even when BeginPaint gave no DC, so that the two calls stay paired.
    EndPaint(hwnd, &ps);
    return 0;
}

}  // namespace

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // lParam holds a segmented pointer, which MapSL turns into one this code can read. Other
        // types skip the step, as their text is not a resource name.
        if (StaticType(hwnd) == SS_ICON) LoadNamedIcon(hwnd, static_cast<const CREATESTRUCT*>(MapSL(static_cast<SEGPTR>(lParam))));
        return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    // A label lets the pointer through to what lies behind it.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_PAINT: return Paint(hwnd);
    // Answers that the background is done. Paint fills the whole client area for each type before
    // drawing on it, so erasing here too would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: RepaintNow(hwnd); return 0;
    case WM_SETTEXT: return SetTextAndRepaint(hwnd, lParam);
    case WM_SETFONT: return SetControlFont(hwnd, wParam, lParam);
    case WM_GETFONT: return ControlFont(hwnd);
    // On a text or rectangle static this answers 0 and leaves the icon word and the window's size
    // alone.
    case STM_SETICON: return StaticType(hwnd) == SS_ICON ? SetIcon(hwnd, static_cast<HICON>(wParam)) : 0;
    case STM_GETICON: return StaticIcon(hwnd);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace win16::user
