// IsDialogMessage: the keyboard interface of a dialog. Keys the focused
// control does not claim (WM_GETDLGCODE) move the focus, press the default
// button, cancel, or act on a mnemonic; everything else for the dialog is
// translated and dispatched here, after which the focus is looked at again.
#include "win16/user/dialogs/dialog_data.h"
#include "win16/user/dialogs/dialog_focus.h"
#include "win16/user/dialogs/mnemonics.h"
#include "win16/user/user_state.h"

namespace win16::user::dialogs {
namespace {

bool ForThisDialog(HWND dlg, HWND target) { return target && (target == dlg || IsChild(dlg, target)); }

bool Shifted() { return GetKeyState(VK_SHIFT) < 0; }

void SendCommand(HWND dlg, WORD id) {
    HWND control = GetDlgItem(dlg, id);
    if (control && !IsWindowEnabled(control)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dlg, WM_COMMAND, id, MAKELONG(control, BN_CLICKED));
}

// Enter: the focused push button, else the default id, else IDOK.
void PressDefault(HWND dlg, HWND focus, UINT code) {
    if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && IsWindowEnabled(focus)) {
        SendCommand(dlg, static_cast<WORD>(GetDlgCtrlID(focus)));
        return;
    }
    LRESULT def = SendMessage(dlg, DM_GETDEFID, 0, 0);
    SendCommand(dlg, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
}

void MoveInGroup(HWND dlg, HWND focus, bool previous) {
    HWND next = GetNextDlgGroupItem(dlg, focus, previous);
    if (!next || next == focus) return;
    FocusControl(dlg, next);
    // An automatic radio button is chosen as the focus reaches it.
    if (DialogCode(next) & DLGC_RADIOBUTTON) {
        SendMessage(next, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        if (IsWindow(next)) SendMessage(next, WM_LBUTTONUP, 0, 0);
    }
}

// True when the key was the dialog's to handle.
bool KeyDown(HWND dlg, const MSG& msg, HWND focus, UINT code) {
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        SendMessage(dlg, WM_NEXTDLGCTL, Shifted(), 0);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS) return false;
        MoveInGroup(dlg, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        return true;
    case VK_ESCAPE: SendCommand(dlg, IDCANCEL); return true;
    case VK_RETURN: PressDefault(dlg, focus, code); return true;
    default: return false;
    }
}

// Characters the dialog takes: mnemonics, and the tab, return and escape
// characters of the keys it has handled already.
bool Char(HWND dlg, const MSG& msg, UINT code) {
    char c = static_cast<char>(msg.wParam);
    if (msg.message == WM_SYSCHAR) return ActOnMnemonic(dlg, c);
    if (code & DLGC_WANTCHARS) return false;
    if (c == '\t' || c == '\r' || c == '\x1b') return !(code & DLGC_WANTTAB) || c != '\t';
    return ActOnMnemonic(dlg, c);
}

}  // namespace
}  // namespace win16::user::dialogs

using namespace win16::user;
using namespace win16::user::dialogs;

extern "C" BOOL WINAPI IsDialogMessage(HWND hwndDlg, LPMSG lpmsg) {
    if (!lpmsg || !IsWindow(hwndDlg) || !ForThisDialog(hwndDlg, lpmsg->hwnd)) return FALSE;
    MSG msg = *lpmsg;
    HWND focus = GetFocus();
    bool handled = false;
    if (msg.message == WM_KEYDOWN || msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        UINT code = DialogCode(msg.hwnd == hwndDlg ? 0 : msg.hwnd);
        if (!(code & DLGC_WANTALLKEYS)) {
            handled = msg.message == WM_KEYDOWN ? KeyDown(hwndDlg, msg, focus, code) : Char(hwndDlg, msg, code);
        }
    }
    if (!handled) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    NoteFocus(hwndDlg);
    return TRUE;
}
