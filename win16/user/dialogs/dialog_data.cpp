/*
 * Keeps a dialog's own state in its window's extra words, so no table beside the window has to be
 * kept in step. IsDialog stands in front of HasFlag and so answers for plain windows; the other
 * accessors go straight to the words and expect a real dialog.
 */
#include "win16/user/dialogs/dialog_data.h"

#include "win16/user/proc_values.h"
#include "win16/user/user_state.h"

namespace win16::user::dialogs {

bool IsDialog(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    // The size comes first, so the flags word is not read from a window with too few extra bytes.
    if (!w || w->extra.size() < static_cast<size_t>(DLGWINDOWEXTRA)) return false;
    return (GetWindowWord(hwnd, kFlagsWord) & kIsDialog) != 0;
}

bool HasFlag(HWND dlg, DialogFlag flag) { return IsDialog(dlg) && (GetWindowWord(dlg, kFlagsWord) & flag) != 0; }

// There is no IsDialog test here, since it would keep kIsDialog itself from ever being set.
void SetFlag(HWND dlg, DialogFlag flag, bool on) {
    WORD flags = GetWindowWord(dlg, kFlagsWord);
    SetWindowWord(dlg, kFlagsWord, static_cast<WORD>(on ? flags | flag : flags & ~flag));
}

DLGPROC DialogProcOf(HWND dlg) { return ProcFrom<DLGPROC>(GetWindowLong(dlg, DWL_DLGPROC)); }

void SetDialogProc(HWND dlg, DLGPROC proc) { SetWindowLong(dlg, DWL_DLGPROC, proc ? ProcValue(ResolveProc(proc)) : 0); }

HWND RememberedFocus(HWND dlg) {
    HWND focus = GetWindowWord(dlg, kFocusWord);
    // The stored handle can outlive its control; IsChild turns a stale one into 0.
    return IsChild(dlg, focus) ? focus : 0;
}

void RememberFocus(HWND dlg, HWND control) { SetWindowWord(dlg, kFocusWord, control); }

}  // namespace win16::user::dialogs
