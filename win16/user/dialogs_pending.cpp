// Dialog boxes and message boxes before the dialog manager exists: a
// dialog cannot be created (-1, as for a missing template), and a message
// box is not shown and answers IDOK.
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

int WINAPI MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle) { return IDOK; }

}  // extern "C"
