/* The box that says a typed password was wrong. It holds the activation until
 * it is dismissed, by any command, and then lets it go back. Its OK becomes
 * available only after a delay that grows with every wrong password, so that
 * guesses cannot follow each other fast; until then every command (OK,
 * Enter, Esc, Close) is ignored. */
#include "password/password.h"
#include "settings/settings_store.h"
#include "resource_ids.h"

WORD invalidBoxClosing;
WORD invalidBoxLocked;

UINT ThrottleDelay(WORD wrongCount)
{
    UINT delay;
    WORD n;

    delay = THROTTLE_FIRST_MS;
    for (n = 1; n < wrongCount && delay < THROTTLE_LONGEST_MS; n++)
        delay *= 2;
    return delay < THROTTLE_LONGEST_MS ? delay : THROTTLE_LONGEST_MS;
}

static void LockInvalidPasswordBox(HWND dialog)
{
    /* Without a timer the box would never let go of a locked screen: it is
     * then dismissed at once, as before there was a delay. */
    if (!SetTimer(dialog, THROTTLE_TIMER_ID, ThrottleDelay(wrongPasswordCount), NULL))
        return;
    invalidBoxLocked = 1;
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
}

static void UnlockInvalidPasswordBox(HWND dialog)
{
    HWND ok;

    KillTimer(dialog, THROTTLE_TIMER_ID);
    invalidBoxLocked = 0;
    ok = GetDlgItem(dialog, IDOK);
    EnableWindow(ok, TRUE);
    SetFocus(ok);
}

static void StartInvalidPasswordBox(HWND dialog)
{
    invalidBoxClosing = 0;
    invalidBoxLocked = 0;
    SendDlgItemMessage(dialog, ID_ALERT_ICON, STM_SETICON, (WPARAM)LoadIcon(0, IDI_HAND), 0);
    LockInvalidPasswordBox(dialog);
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
    case WM_TIMER:
        if (wParam == THROTTLE_TIMER_ID)
            UnlockInvalidPasswordBox(dialog);
        return TRUE;
    case WM_COMMAND:
        /* OK, Enter, Esc and Close alike, once the delay is over. */
        if (invalidBoxLocked)
            return TRUE;
        invalidBoxClosing = 1;
        EndDialog(dialog, 1);
        return TRUE;
    case WM_SYSCOMMAND:
        /* Close is left to the dialog manager: it becomes IDCANCEL. */
        return wParam == SC_NEXTWINDOW || wParam == SC_PREVWINDOW || wParam == SC_TASKLIST ||
               wParam == SC_HOTKEY;
    case WM_DESTROY:
        KillTimer(dialog, THROTTLE_TIMER_ID);
        invalidBoxLocked = 0;
        return FALSE;
    }
    return FALSE;
}
