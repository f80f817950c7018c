// MessageBox: a dialog built in memory and run by the same modal loop as
// DialogBox, with the filter code MSGF_MESSAGEBOX.
#include <algorithm>
#include <string>

#include "win16/core/core.h"
#include "win16/kernel/kernel.h"
#include "win16/user/dialogs/message_box_layout.h"
#include "win16/user/dialogs/modal_loop.h"
#include "win16/user/user_state.h"

namespace win16::user::dialogs {
namespace {

struct MessageBoxState {
    UINT style = 0;
    HWND owner = 0;
};

bool HasButton(UINT style, WORD id) {
    auto buttons = MessageButtons(style);
    return std::any_of(buttons.begin(), buttons.end(), [id](const MessageButton& b) { return b.id == id; });
}

// Over the owner's window, or the screen's middle without one; kept on screen.
void Centre(HWND box, HWND owner) {
    RECT r;
    GetWindowRect(box, &r);
    int width = r.right - r.left;
    int height = r.bottom - r.top;
    RECT over{0, 0, static_cast<SHORT>(GetSystemMetrics(SM_CXSCREEN)), static_cast<SHORT>(GetSystemMetrics(SM_CYSCREEN))};
    if (owner && IsWindow(owner)) GetWindowRect(owner, &over);
    int x = (over.left + over.right - width) / 2;
    int y = (over.top + over.bottom - height) / 2;
    x = std::clamp(x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
    y = std::clamp(y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - height));
    MoveWindow(box, x, y, width, height, FALSE);
}

BOOL Initialise(HWND box, const MessageBoxState& state) {
    SetWindowLong(box, DWL_USER, static_cast<LONG>(state.style));
    if (LPCSTR icon = MessageIcon(state.style)) {
        SendDlgItemMessage(box, kMessageIconId, STM_SETICON, LoadIcon(0, icon), 0);
    }
    // Without a way to cancel, the system menu's Close is greyed.
    if (!HasButton(state.style, IDCANCEL) && (state.style & MB_TYPEMASK) != MB_OK) {
        EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    }
    Centre(box, state.owner);
    auto buttons = MessageButtons(state.style);
    HWND def = GetDlgItem(box, buttons[DefaultButtonIndex(state.style, buttons.size())].id);
    SendMessage(box, WM_NEXTDLGCTL, def, TRUE);
    return FALSE;
}

// A button's command ends the box with its id. Esc and Close give IDCANCEL,
// which counts only when there is a Cancel button; a box with OK alone
// takes it as OK.
BOOL Command(HWND box, WORD id) {
    UINT style = static_cast<UINT>(GetWindowLong(box, DWL_USER));
    if (id == IDCANCEL && !HasButton(style, IDCANCEL)) {
        if ((style & MB_TYPEMASK) == MB_OK) EndDialog(box, IDOK);
        return TRUE;
    }
    if (HasButton(style, id)) EndDialog(box, id);
    return TRUE;
}

BOOL CALLBACK MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        auto state = static_cast<const MessageBoxState*>(MapSL(static_cast<SEGPTR>(lParam)));
        return state ? Initialise(box, *state) : TRUE;
    }
    case WM_COMMAND: return Command(box, static_cast<WORD>(wParam));
    default: return FALSE;
    }
}

}  // namespace
}  // namespace win16::user::dialogs

using namespace win16::user::dialogs;

extern "C" int WINAPI MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle) {
    if (MessageButtons(fuStyle).empty()) return 0;
    if (hwndParent && !IsWindow(hwndParent)) hwndParent = 0;
    DialogTemplate t = MessageBoxTemplate(lpszText ? lpszText : "", lpszTitle ? lpszTitle : "Error", fuStyle);
    MessageBoxState state{fuStyle, hwndParent};
    HINSTANCE instance = hwndParent ? GetWindowWord(hwndParent, GWW_HINSTANCE) : win16::kernel::Instance();
    SEGPTR param = MapLS(&state);
    bool holdTask = (fuStyle & (MB_TASKMODAL | MB_SYSTEMMODAL)) != 0;
    int result = RunModalDialog(instance, t, hwndParent, MessageBoxProc, static_cast<LPARAM>(param), MSGF_MESSAGEBOX,
                                holdTask);
    UnMapLS(param);
    return result < 0 ? 0 : result;
}
