// DefDlgProc: the dialog procedure first; what it leaves (FALSE) gets the
// dialog manager's default, and the rest DefWindowProc's.
#include "win16/user/dialogs/dialog_data.h"
#include "win16/user/dialogs/dialog_focus.h"
#include "win16/user/user_state.h"

namespace win16::user::dialogs {
namespace {

// Messages whose answer is the procedure's BOOL itself, not DWL_MSGRESULT.
bool AnswersWithItsResult(UINT message) { return message == WM_INITDIALOG || message == WM_CTLCOLOR; }

// Back to the control that had the focus, or the first tab stop.
void RestoreFocus(HWND dlg) {
    HWND control = RememberedFocus(dlg);
    // The search starts from the remembered control, so when that one is disabled or hidden the
    // focus moves on to the tab stop after it. With none remembered it starts at the beginning.
    if (!control || !IsWindowEnabled(control) || !IsWindowVisible(control)) control = GetNextDlgTabItem(dlg, control, FALSE);
    if (control) FocusControl(dlg, control);
}

LRESULT Activate(HWND dlg, WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        // Noted while the focus can still be read, for RestoreFocus to use at the next activation.
        NoteFocus(dlg);
    } else if (!IsChild(dlg, GetFocus())) {
        RestoreFocus(dlg);
    }
    return 0;
}

LRESULT NextControl(HWND dlg, WPARAM wParam, LPARAM lParam) {
    HWND target = 0;
    // The low word of lParam says how to read wParam: nonzero makes it the handle of the control
    // to focus, which has to be inside this dialog; zero makes it a direction, nonzero for the
    // previous tab stop.
    if (LOWORD(lParam)) {
        target = IsChild(dlg, wParam) ? static_cast<HWND>(wParam) : 0;
    } else {
        target = GetNextDlgTabItem(dlg, GetFocus(), wParam != 0);
    }
    if (target) FocusControl(dlg, target);
    return 0;
}

LRESULT GetDefaultId(HWND dlg) {
    WORD id = DefaultId(dlg);
    // DC_HASDEFID in the high word tells a found id from the plain 0 that means there is no
    // default button.
    return id ? MAKELONG(id, DC_HASDEFID) : 0;
}

void DropFont(HWND dlg) {
    // Without kOwnsFont the font is someone else's and is left alone. DefDlgProc can get here
    // twice for one WM_NCDESTROY; clearing the flag makes the second call do nothing.
    if (!HasFlag(dlg, kOwnsFont)) return;
    HFONT font = GetWindowWord(dlg, kFontWord);
    SetWindowWord(dlg, kFontWord, 0);
    SetFlag(dlg, kOwnsFont, false);
    if (font) DeleteObject(font);
}

LRESULT DialogDefault(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE: return Activate(dlg, wParam);
    case WM_SETFOCUS: RestoreFocus(dlg); return 0;
    // Posted, not sent, so the procedure gets the command after WM_CLOSE has returned. Nothing is
    // destroyed here.
    case WM_CLOSE:
        // The system menu's Close, Alt+F4: the same as Cancel.
        PostMessage(dlg, WM_COMMAND, IDCANCEL, MAKELONG(GetDlgItem(dlg, IDCANCEL), BN_CLICKED));
        return 0;
    case WM_NEXTDLGCTL: return NextControl(dlg, wParam, lParam);
    case DM_GETDEFID: return GetDefaultId(dlg);
    case DM_SETDEFID: SetDefaultId(dlg, static_cast<WORD>(wParam)); return TRUE;
    case WM_SETFONT: SetWindowWord(dlg, kFontWord, static_cast<WORD>(wParam)); return 0;
    case WM_GETFONT: return GetWindowWord(dlg, kFontWord);
    default: return DefWindowProc(dlg, message, wParam, lParam);
    }
}

}  // namespace
}  // namespace win16::user::dialogs

using namespace win16::user::dialogs;

extern "C" LRESULT WINAPI DefDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(hwndDlg)) return 0;
    if (DLGPROC proc = IsDialog(hwndDlg) ? DialogProcOf(hwndDlg) : nullptr) {
        // Cleared so that an earlier message's result is not returned for this one. A message sent
        // to the dialog from inside the procedure clears it too, so the procedure has to set its
        // result last.
        SetWindowLong(hwndDlg, DWL_MSGRESULT, 0);
        BOOL handled = proc(hwndDlg, uMsg, wParam, lParam);
        // The procedure may have destroyed the dialog, and its window words with it.
        if (!IsWindow(hwndDlg)) return 0;
        if (uMsg == WM_NCDESTROY) DropFont(hwndDlg);
        if (handled) return AnswersWithItsResult(uMsg) ? handled : GetWindowLong(hwndDlg, DWL_MSGRESULT);
    }
    // During CreateWindowEx the dialog flag is not set yet, so the first messages, such as
    // WM_NCCREATE, are handled as a plain window's.
    if (!IsDialog(hwndDlg)) return DefWindowProc(hwndDlg, uMsg, wParam, lParam);
    if (uMsg == WM_NCDESTROY) DropFont(hwndDlg);
    return DialogDefault(hwndDlg, uMsg, wParam, lParam);
}
