// The platform's dialog class, "#32770": white, with DLGWINDOWEXTRA bytes,
// and a window procedure that is DefDlgProc.
#pragma once

namespace win16::user::dialogs {

inline constexpr const char* kDialogClassName = "#32770";

// Registered the first time a dialog is made in a run of the platform.
bool EnsureDialogClass();

}  // namespace win16::user::dialogs
