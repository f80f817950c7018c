// Running a dialog modally: the owner disabled, one message loop that asks
// the message filter first (with the loop's own code) and IsDialogMessage
// next, until EndDialog.
#pragma once

#include "win16/user/dialogs/dialog_template.h"
#include "windows.h"

namespace win16::user::dialogs {

// EndDialog's value, or -1 when the dialog cannot be made.
int RunModalDialog(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param,
                   int filterCode);

}  // namespace win16::user::dialogs
