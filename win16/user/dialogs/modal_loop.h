// Running a dialog modally: the owner disabled, one message loop that asks
// the message filter first (with the loop's own code) and IsDialogMessage
// next, until EndDialog.
#pragma once

#include "win16/user/dialogs/dialog_template.h"
#include "windows.h"

namespace win16::user::dialogs {

// EndDialog's value, or -1 when the dialog cannot be made. The owner's
// top-level window is disabled for the dialog's life; with `holdTask` and
// no owner, every window of the task is.
int RunModalDialog(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param,
                   int filterCode, bool holdTask = false);

}  // namespace win16::user::dialogs
