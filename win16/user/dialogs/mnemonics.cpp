/*
 * Finds the control that a typed letter names and acts on it. The search walks the dialog's direct
 * children as a ring, skipping those that cannot act or whose text is no label. A static match
 * passes the focus on to a tab stop, while another match gets a simulated mouse click.
 */
#include "win16/user/dialogs/mnemonics.h"

#include <string>
#include <vector>

#include "win16/kernel/charset_1252.h"
#include "win16/user/dialogs/dialog_focus.h"
#include "win16/user/user_state.h"

namespace win16::user::dialogs {
namespace {

bool CanAct(const Window& w) { return w.Visible() && w.Enabled() && !w.destroying; }

// The static type is a number in the low four bits, not a set of flags: SS_ICON (3) shares bits
// with SS_CENTER (1) and SS_RIGHT (2), so it is compared whole.
constexpr DWORD kStaticTypeMask = 0x0F;

// Controls whose text is their content (an edit's, an icon's name) or that
// show it as it stands (SS_NOPREFIX) have no mnemonic.
bool TextIsLabel(const Window& w, UINT code) {
    if (code & (DLGC_HASSETSEL | DLGC_WANTCHARS)) return false;
    bool isStatic = w.cls && lstrcmpi(w.cls->name.c_str(), "STATIC") == 0;
    return !isStatic || !((w.style & SS_NOPREFIX) || (w.style & kStaticTypeMask) == SS_ICON);
}

std::string TextOf(HWND control) {
    char text[256];
    int n = GetWindowText(control, text, sizeof text);
    return std::string(text, static_cast<size_t>(n > 0 ? n : 0));
}

// The press and release a user's click makes, at the control's corner.
void Click(HWND dlg, HWND button, UINT code) {
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) FocusControl(dlg, button);
    // Focus changes and the press run window procedures that may destroy the button, hence a check
    // before each message.
    if (!IsWindow(button)) return;
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(0, 0));
    if (IsWindow(button)) SendMessage(button, WM_LBUTTONUP, 0, MAKELONG(0, 0));
}

}  // namespace

// "A && &B" gives 'B': the doubled "&" is skipped as a pair. A lone "&" at the end gives 0.
char MnemonicOf(std::string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1];
    }
    return 0;
}

bool ActOnMnemonic(HWND dlg, char key) {
    Window* w = LiveWindow(dlg);
    if (!w || !key) return false;
    std::vector<HWND> controls = w->children;
    size_t n = controls.size();
    HWND focus = GetFocus();
    size_t start = n - 1;   // from no focused control: from the first
    for (size_t i = 0; i < n; ++i) {
        if (controls[i] == focus || IsChild(controls[i], focus)) start = i;
    }
    uint8_t wanted = kernel::ToUpper1252(static_cast<uint8_t>(key));
    // Step n comes back to the start, so the focused control is tried last: with n = 4 and start =
    // 1 the order is 2, 3, 0, 1.
    for (size_t step = 1; step <= n; ++step) {
        HWND c = controls[(start + step) % n];
        Window* cw = LiveWindow(c);
        if (!cw || !CanAct(*cw)) continue;
        UINT code = DialogCode(c);
        if (!TextIsLabel(*cw, code)) continue;
        char m = MnemonicOf(TextOf(c));
        if (!m || kernel::ToUpper1252(static_cast<uint8_t>(m)) != wanted) continue;
        if (code & DLGC_STATIC) {
            if (HWND next = GetNextDlgTabItem(dlg, c, FALSE)) FocusControl(dlg, next);
        } else {
            Click(dlg, c, code);
        }
        return true;
    }
    return false;
}

}  // namespace win16::user::dialogs
