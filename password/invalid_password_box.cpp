/* The box that says a typed password was wrong. It holds the activation until
 * it is dismissed, by any command, and then lets it go back. */
#include "password/password.h"
#include "settings/settings_store.h"
#include "resource_ids.h"

WORD invalidBoxClosing;

static void StartInvalidPasswordBox(HWND dialog)
{
    invalidBoxClosing = 0;
    SendDlgItemMessage(dialog, ID_ALERT_ICON, STM_SETICON, (WPARAM)LoadIcon(0, IDI_HAND), 0);
    ShowWindow(dialog, SW_SHOWNORMAL);
    SetWindowText(dialog, saverTitle);
}

extern "C" BOOL CALLBACK DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCACTIVATE:
        return wParam == 0 && invalidBoxClosing == 0;
    case WM_INITDIALOG:
        StartInvalidPasswordBox(dialog);
        return TRUE;
    case WM_COMMAND:
        /* OK, Enter, Esc and Close alike. */
        invalidBoxClosing = 1;
        EndDialog(dialog, 1);
        return TRUE;
    case WM_SYSCOMMAND:
        /* Close is left to the dialog manager: it becomes IDCANCEL. */
        return wParam == SC_NEXTWINDOW || wParam == SC_PREVWINDOW || wParam == SC_TASKLIST ||
               wParam == SC_HOTKEY;
    }
    return FALSE;
}
