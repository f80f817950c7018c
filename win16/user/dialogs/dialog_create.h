// Making a dialog from its template record: the dialog window, its font,
// its controls, WM_INITDIALOG and the first focus.
#pragma once

#include "win16/user/dialogs/dialog_template.h"
#include "windows.h"

namespace win16::user::dialogs {

// The dialog, hidden unless its template asks for WS_VISIBLE; 0 when it or
// one of its controls cannot be made (nothing is left behind).
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param);

// The font a template names (DS_SETFONT), made at 96 dots an inch; 0 when
// it names none. The caller owns it.
HFONT CreateTemplateFont(const DialogTemplate& t);

// The template of a dialog resource of the module, parsed. Nothing when the
// resource is missing or damaged.
std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance, LPCSTR name);

}  // namespace win16::user::dialogs
