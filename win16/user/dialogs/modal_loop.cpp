#include "win16/user/dialogs/modal_loop.h"

#include <string>
#include <vector>

#include "win16/core/core.h"
#include "win16/user/dialogs/dialog_create.h"
#include "win16/user/dialogs/dialog_data.h"
#include "win16/user/user_state.h"

namespace win16::user::dialogs {
namespace {

std::string TemplateName(LPCSTR name) {
    if (!name) return {};
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    return name;
}

// The windows a modal dialog holds off: its owner's top-level window, or
// with `holdTask` and no owner every window of the task; those that were
// enabled are disabled.
std::vector<HWND> DisableHeldWindows(HWND owner, bool holdTask) {
    std::vector<HWND> candidates;
    if (Window* w = LiveWindow(owner)) {
        candidates.push_back(TopLevelOf(*w).hwnd);
    } else if (holdTask) {
        candidates = TopLevelWindows();
    }
    std::vector<HWND> disabled;
    for (HWND h : candidates) {
        if (IsWindowEnabled(h)) {
            EnableWindow(h, FALSE);
            disabled.push_back(h);
        }
    }
    return disabled;
}

// A quit ends the loop and is posted again for the task's own loop.
bool TakeQuit(const MSG& msg) {
    if (msg.message != WM_QUIT) return false;
    PostQuitMessage(static_cast<int>(msg.wParam));
    return true;
}

int RunLoop(HWND dlg, int filterCode) {
    bool shown = IsWindowVisible(dlg);
    while (IsWindow(dlg) && !HasFlag(dlg, kEnded)) {
        MSG msg;
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            // Shown once the queue first runs dry, when nothing showed it before.
            if (!shown && !IsWindowVisible(dlg)) {
                ShowWindow(dlg, SW_SHOWNORMAL);
                shown = true;
                continue;
            }
            shown = true;
            WaitMessage();
            continue;
        }
        if (TakeQuit(msg)) return 0;
        if (CallMsgFilter(&msg, filterCode)) continue;
        if (!IsDialogMessage(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return IsWindow(dlg) ? static_cast<SHORT>(GetWindowWord(dlg, kResultWord)) : 0;
}

}  // namespace

int RunModalDialog(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param,
                   int filterCode, bool holdTask) {
    std::vector<HWND> held = DisableHeldWindows(owner, holdTask);
    HWND dlg = CreateDialogFromTemplate(instance, t, owner, proc, param);
    int result = dlg ? RunLoop(dlg, filterCode) : -1;
    // The owner first, so that the activation goes back to it.
    for (HWND h : held) {
        if (IsWindow(h)) EnableWindow(h, TRUE);
    }
    if (IsWindow(dlg)) DestroyWindow(dlg);
    return result;
}

}  // namespace win16::user::dialogs

using namespace win16::user::dialogs;

extern "C" {

int WINAPI DialogBoxParam(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc, LPARAM lParamInit) {
    if (win16::core::Fails("DialogBox", TemplateName(lpszDlgTemp))) return -1;
    std::optional<DialogTemplate> t = LoadDialogTemplate(hinst, lpszDlgTemp);
    if (!t) return -1;
    return RunModalDialog(hinst, *t, hwndOwner, dlgprc, lParamInit, MSGF_DIALOGBOX);
}

int WINAPI DialogBox(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc) {
    return DialogBoxParam(hinst, lpszDlgTemp, hwndOwner, dlgprc, 0);
}

HWND WINAPI CreateDialog(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc) {
    std::optional<DialogTemplate> t = LoadDialogTemplate(hinst, lpszDlgTemp);
    return t ? CreateDialogFromTemplate(hinst, *t, hwndOwner, dlgprc, 0) : 0;
}

// Only marks the dialog: its procedure goes on to its return, and the
// modal loop ends it afterwards.
void WINAPI EndDialog(HWND hwndDlg, int nResult) {
    if (!IsDialog(hwndDlg)) return;
    SetWindowWord(hwndDlg, kResultWord, static_cast<WORD>(nResult));
    SetFlag(hwndDlg, kEnded, true);
}

}  // extern "C"
