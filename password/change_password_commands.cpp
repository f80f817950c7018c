/* The change-password dialog's OK, Cancel and Help. OK checks the old
 * password (when one is set) and that the new one was typed the same twice,
 * then stores the new password's encoding; an empty new password removes
 * the password. The dialog ends only once the password is written. */
#include "password/change_password.h"
#include "settings/settings_store.h"
#include "resource_ids.h"

WORD helpOpened;

static void WipeFields(LPSTR oldText, LPSTR newText, LPSTR retypeText)
{
    WipePassword(oldText, PASSWORD_BUFFER_BYTES);
    WipePassword(newText, PASSWORD_BUFFER_BYTES);
    WipePassword(retypeText, PASSWORD_BUFFER_BYTES);
}

static void CloseHelpIfOpened(HWND dialog)
{
    if (helpOpened)
        WinHelp(dialog, helpFile, HELP_QUIT, 0);
}

BOOL ChangePasswordOk(HWND dialog)
{
    char oldText[PASSWORD_BUFFER_BYTES];
    char newText[PASSWORD_BUFFER_BYTES];
    char retypeText[PASSWORD_BUFFER_BYTES];

    GetDlgItemText(dialog, ID_OLD_PASSWORD, oldText, sizeof oldText);
    EncodePassword(oldText);
    GetDlgItemText(dialog, ID_NEW_PASSWORD, newText, sizeof newText);
    GetDlgItemText(dialog, ID_RETYPE_PASSWORD, retypeText, sizeof retypeText);

    /* Without a stored password the old field is not looked at. */
    if (storedPassword[0] && lstrcmpi(oldText, storedPassword) != 0) {
        WipeFields(oldText, newText, retypeText);
        MessageBox(dialog, badOldPasswordText, changePasswordCaption, MB_OK | MB_ICONHAND);
        /* Clearing the old field last closes the new fields again. */
        SetDlgItemText(dialog, ID_NEW_PASSWORD, "");
        SetDlgItemText(dialog, ID_RETYPE_PASSWORD, "");
        SetDlgItemText(dialog, ID_OLD_PASSWORD, "");
        SetFocus(oldPasswordEdit);
        return FALSE;
    }

    /* As typed, before encoding, and without regard to case. */
    if (lstrcmpi(newText, retypeText) != 0) {
        WipeFields(oldText, newText, retypeText);
        MessageBox(dialog, passwordMismatchText, changePasswordCaption, MB_OK | MB_ICONHAND);
        SetDlgItemText(dialog, ID_NEW_PASSWORD, "");
        SetDlgItemText(dialog, ID_RETYPE_PASSWORD, "");
        SetFocus(newPasswordEdit);
        return FALSE;
    }

    /* A password that cannot be written is said so; the dialog stays open
     * with its fields as typed, and the old password stays in force. */
    EncodePassword(newText);
    if (!StorePassword(newText)) {
        WipeFields(oldText, newText, retypeText);
        MessageBox(dialog, passwordNotSavedText, changePasswordCaption, MB_OK | MB_ICONHAND);
        return FALSE;
    }
    WipeFields(oldText, newText, retypeText);
    EndDialog(dialog, 1);
    CloseHelpIfOpened(dialog);
    return TRUE;
}

void CancelChangePassword(HWND dialog)
{
    EndDialog(dialog, 0);
    CloseHelpIfOpened(dialog);
}

void OpenPasswordHelp(HWND dialog)
{
    helpOpened = WinHelp(dialog, helpFile, HELP_CONTEXT, PASSWORD_HELP_CONTEXT);
    if (!helpOpened)
        MessageBox(dialog, noHelpMemoryText, saverTitle, MB_OK);
}
