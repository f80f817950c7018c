// Dialog boxes before the dialog manager exists: a dialog cannot be created
// (-1, as for a missing template). MessageBox is left undefined until it can
// really show its box, so that nothing takes a made-up IDOK for an answer.
#include <string>

#include "win16/core/core.h"
#include "windows.h"

namespace {

std::string TemplateName(LPCSTR name) {
    if (!name) return {};
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    return name;
}

}  // namespace

extern "C" {

int WINAPI DialogBoxParam(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc, LPARAM lParamInit) {
    win16::core::Fails("DialogBox", TemplateName(lpszDlgTemp));
    return -1;
}

int WINAPI DialogBox(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc) {
    return DialogBoxParam(hinst, lpszDlgTemp, hwndOwner, dlgprc, 0);
}

}  // extern "C"
