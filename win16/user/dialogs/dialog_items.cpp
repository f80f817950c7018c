// The calls that reach a dialog's controls by their ids.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "win16/user/user_state.h"

using namespace win16::user;

extern "C" {

HWND WINAPI GetDlgItem(HWND hwndDlg, int idControl) {
    Window* dlg = LiveWindow(hwndDlg);
    if (!dlg) return 0;
    for (HWND h : dlg->children) {
        // Ids compare as 16 bits, so -1 finds a control with id 0xFFFF. Among duplicates the first
        // child in order wins.
        if (Window* c = LiveWindow(h); c && c->id == static_cast<WORD>(idControl)) return h;
    }
    return 0;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    return w && !IsTopLevel(*w) ? w->id : 0;
}

LRESULT WINAPI SendDlgItemMessage(HWND hwndDlg, int idControl, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(hwndDlg, idControl);
    // A missing control gives 0, which the caller can't tell from a control's own answer of 0.
    return control ? SendMessage(control, uMsg, wParam, lParam) : 0;
}

int WINAPI GetDlgItemText(HWND hwndDlg, int idControl, LPSTR lpsz, int cbMax) {
    if (!lpsz || cbMax <= 0) return 0;
    // Emptied first, so the caller has a terminated string even when the control is missing.
    lpsz[0] = '\0';
    HWND control = GetDlgItem(hwndDlg, idControl);
    if (!control) return 0;
    return GetWindowText(control, lpsz, cbMax);
}

void WINAPI SetDlgItemText(HWND hwndDlg, int idControl, LPCSTR lpsz) {
    if (HWND control = GetDlgItem(hwndDlg, idControl)) SetWindowText(control, lpsz ? lpsz : "");
}

// Leading blanks, an optional minus sign when signed, decimal digits and
// nothing else; the value must fit in 16 bits.
UINT WINAPI GetDlgItemInt(HWND hwndDlg, int idControl, BOOL FAR* lpfTranslated, BOOL fSigned) {
    // FALSE until the very end, so each early return reports failure; this is how a caller tells a
    // failed 0 from a typed 0.
    if (lpfTranslated) *lpfTranslated = FALSE;
    char text[32];
    if (!GetDlgItem(hwndDlg, idControl)) return 0;
    GetDlgItemText(hwndDlg, idControl, text, sizeof text);
    const char* p = text;
    while (*p == ' ') ++p;
    // When unsigned, a minus sign is not skipped and fails the digit test below.
    bool negative = fSigned && *p == '-';
    if (negative) ++p;
    // At least one digit is needed: an empty text or a lone "-" stops here.
    if (*p < '0' || *p > '9') return 0;
    long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Tested at each digit, so value never passes 655359 (65535 * 10 + 9) and a long row of
        // digits can't overflow it.
        if (value > 65535) return 0;
    }
    while (*p == ' ') ++p;
    if (*p) return 0;
    if (negative) value = -value;
    // The loop only bounds the size; the sign decides the rest. "-32768" passes when signed, while
    // "32768" and "-40000" fail.
    if (fSigned ? (value < -32768 || value > 32767) : value > 65535) return 0;
    if (lpfTranslated) *lpfTranslated = TRUE;
    // A negative value travels in the unsigned result: -5 has 0xFFFB as its low 16 bits, which the
    // caller casts back.
    return static_cast<UINT>(value);
}

void WINAPI SetDlgItemInt(HWND hwndDlg, int idControl, UINT uValue, BOOL fSigned) {
    // The longest signed text, "-32768", takes seven bytes with its terminator.
    char text[8];
    if (fSigned) {
        // The cast through SHORT gives the low 16 bits their sign: 0xFFFF is written as "-1" here,
        // and as "65535" when unsigned.
        std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<SHORT>(uValue)));
    } else {
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(uValue));
    }
    SetDlgItemText(hwndDlg, idControl, text);
}

void WINAPI CheckDlgButton(HWND hwndDlg, int idButton, UINT uCheck) {
    // Only this button is sent the message; the others of a radio group are not cleared here.
    SendDlgItemMessage(hwndDlg, idButton, BM_SETCHECK, uCheck, 0);
}

UINT WINAPI IsDlgButtonChecked(HWND hwndDlg, int idButton) {
    // A missing button reads as 0, the same as an unchecked one.
    return static_cast<UINT>(SendDlgItemMessage(hwndDlg, idButton, BM_GETCHECK, 0, 0));
}

}  // extern "C"
