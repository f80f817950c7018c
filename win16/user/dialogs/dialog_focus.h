// The focus inside a dialog and the default push button's border, which
// follows it: on the focused push button, else on the default id's button.
#pragma once

#include "windows.h"

namespace win16::user::dialogs {

// Gives a control the focus the way the keyboard does: an edit gets all of
// its text selected.
void FocusControl(HWND dlg, HWND control);

// The focus may have moved (by a click, by the dialog procedure): the
// dialog remembers it and the default border follows. A focused control
// that was disabled hands the focus on to the next tab stop.
void NoteFocus(HWND dlg);

// The default border where it belongs now.
void PlaceDefaultBorder(HWND dlg);

// The id Enter gives when no push button has the focus (IDOK when none was set).
WORD DefaultId(HWND dlg);
void SetDefaultId(HWND dlg, WORD id);

// The dialog's direct child that holds `hwnd` (a control, or a window
// inside one); 0 when it is none of the dialog's.
HWND ControlHolding(HWND dlg, HWND hwnd);

// WM_GETDLGCODE of a control, 0 for none.
UINT DialogCode(HWND control);
bool IsPushButton(HWND control);

}  // namespace win16::user::dialogs
