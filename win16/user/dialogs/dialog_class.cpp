/*
 * Registers the dialog class on first need and hands its windows' messages to DefDlgProc; later
 * calls find the class and do nothing more.
 */
#include "win16/user/dialogs/dialog_class.h"

#include "win16/user/classes.h"
#include "windows.h"

namespace win16::user::dialogs {
namespace {

LRESULT CALLBACK DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProc(hwnd, message, wParam, lParam);
}

}  // namespace

bool EnsureDialogClass() {
    if (FindClass(kDialogClassName, 0)) return true;
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = DialogWindowProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    // A system colour stands in for a brush as its number plus one, because 0 means no brush.
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kDialogClassName;
    return RegisterSystemClass(wc) != 0;
}

}  // namespace win16::user::dialogs
