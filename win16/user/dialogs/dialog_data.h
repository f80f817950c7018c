// What a dialog keeps in its window's extra bytes (DLGWINDOWEXTRA): the
// three public longs, then the dialog manager's own words.
#pragma once

#include "windows.h"

namespace win16::user::dialogs {

inline constexpr int kFontWord = 12;      // the font from the template
inline constexpr int kFocusWord = 14;     // the control that last had the focus
inline constexpr int kDefIdWord = 16;     // DM_SETDEFID's id, 0 for none
inline constexpr int kFlagsWord = 18;
inline constexpr int kResultWord = 20;    // EndDialog's value

enum DialogFlag : WORD {
    kIsDialog = 0x0001,   // made by the dialog manager
    kEnded = 0x0002,      // EndDialog was called
    kOwnsFont = 0x0004,   // the font is deleted with the dialog
};

// A window the dialog manager made (null handle, other windows: false).
bool IsDialog(HWND hwnd);
bool HasFlag(HWND dlg, DialogFlag flag);
void SetFlag(HWND dlg, DialogFlag flag, bool on);

DLGPROC DialogProcOf(HWND dlg);
void SetDialogProc(HWND dlg, DLGPROC proc);

// The control that last had the focus, when it is still one of the dialog's.
HWND RememberedFocus(HWND dlg);
void RememberFocus(HWND dlg, HWND control);

}  // namespace win16::user::dialogs
