/*
 * Holds the behaviour the predefined controls share: the font word in the extra bytes, the
 * exchanges with the parent, and immediate repainting. Colours and notifications go to the parent
 * by SendMessage, so the parent's code runs before these calls return.
 */
#include "win16/user/controls/control_support.h"

#include "win16/user/window.h"

namespace win16::user {

HFONT ControlFont(HWND control) { return GetWindowWord(control, kControlFontOffset); }

LRESULT SetControlFont(HWND control, WPARAM font, LPARAM redraw) {
    SetWindowWord(control, kControlFontOffset, static_cast<WORD>(font));
    if (LOWORD(redraw)) RepaintNow(control);
    return 0;
}

HFONT SelectControlFont(HDC hdc, HWND control) {
    HFONT font = ControlFont(control);
    if (!font) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    // A 0 answer means nothing was replaced, so the caller must check it before selecting the old
    // font back.
    return font ? static_cast<HFONT>(SelectObject(hdc, font)) : 0;
}

HBRUSH ControlBrush(HWND control, HDC hdc, int ctlType) {
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    HWND parent = GetParent(control);
    // The defaults are set before the parent is asked, so whatever colours it sets in the DC are
    // the ones that remain.
    LRESULT brush = parent ? SendMessage(parent, WM_CTLCOLOR, hdc, MAKELONG(control, ctlType)) : 0;
    return brush ? static_cast<HBRUSH>(brush) : static_cast<HBRUSH>(COLOR_WINDOW + 1);
}

void NotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent) SendMessage(parent, WM_COMMAND, GetWindowWord(control, GWW_ID), MAKELONG(control, code));
}

void RepaintNow(HWND control) {
    // Invalidating alone would leave the painting to a later WM_PAINT; UpdateWindow sends it now.
    InvalidateRect(control, nullptr, TRUE);
    UpdateWindow(control);
}

LRESULT SetTextAndRepaint(HWND control, LPARAM text) {
    LRESULT r = DefWindowProc(control, WM_SETTEXT, 0, text);
    RepaintNow(control);
    return r;
}

std::string_view ControlText(HWND control) {
    Window* w = LiveWindow(control);
    return w ? std::string_view(w->text) : std::string_view();
}

}  // namespace win16::user
