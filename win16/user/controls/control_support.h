// What every predefined control shares: its font, its colours as its parent
// chooses them, its notifications and its repainting.
#pragma once

#include <string_view>

#include "windows.h"

namespace win16::user {

// Every control keeps its font in the first word of its extra bytes; the
// class's own data follows.
inline constexpr int kControlFontOffset = 0;
inline constexpr int kControlExtraBytes = 2;

HFONT ControlFont(HWND control);
// WM_SETFONT: keeps the font, and repaints when asked to.
LRESULT SetControlFont(HWND control, WPARAM font, LPARAM redraw);
// Selects the control's font (the system font when it has none) and answers
// the one it replaced.
HFONT SelectControlFont(HDC hdc, HWND control);

// The background brush for a control of WM_CTLCOLOR type `ctlType`, asked
// of its parent; the text and background colours of `hdc` are set too.
// A parent that answers nothing gets the window colours.
HBRUSH ControlBrush(HWND control, HDC hdc, int ctlType);

// Every notification a control sends: WM_COMMAND to its parent with the
// id in wParam and the control and the code in lParam.
void NotifyParent(HWND control, WORD code);

// Paints the control at once, so that what it shows follows its state.
void RepaintNow(HWND control);

// WM_SETTEXT for a control whose text DefWindowProc keeps.
LRESULT SetTextAndRepaint(HWND control, LPARAM text);
// The control's text as DefWindowProc keeps it.
std::string_view ControlText(HWND control);

}  // namespace win16::user
