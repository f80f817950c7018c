/*
 * Both calls are answered from the fixed base units without consulting the dialog handle; a
 * rectangle is converted in place, edge by edge, and a null one is ignored.
 */
#include "win16/user/dialogs/dialog_units.h"


using namespace win16::user::dialogs;

extern "C" {

DWORD WINAPI GetDialogBaseUnits(void) { return static_cast<DWORD>(MAKELONG(kBaseUnitX, kBaseUnitY)); }

void WINAPI MapDialogRect(HWND hwndDlg, LPRECT lprc) {
    if (!lprc) return;
    lprc->left = static_cast<SHORT>(UnitsToPixelsX(lprc->left));
    lprc->right = static_cast<SHORT>(UnitsToPixelsX(lprc->right));
    lprc->top = static_cast<SHORT>(UnitsToPixelsY(lprc->top));
    lprc->bottom = static_cast<SHORT>(UnitsToPixelsY(lprc->bottom));
}

}  // extern "C"
