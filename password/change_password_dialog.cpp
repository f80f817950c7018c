/* The change-password dialog: sets, changes or removes the screen-saver
 * password. With a password set, the new fields open only while the old
 * field holds text; with none, OK opens (and becomes the default) only while
 * the new field holds text. Clearing a field makes the edit notify the
 * dialog again, so these steps also run from inside the OK steps. */
#include "password/change_password.h"
#include "settings/settings_store.h"
#include "shell/saver_shell.h"
#include "resource_ids.h"

char storedPassword[PASSWORD_BUFFER_BYTES];
HWND oldPasswordEdit;
HWND newPasswordEdit;
HWND retypePasswordEdit;
HWND changeOkButton;
static HWND oldPasswordLabel;
static HWND newPasswordLabel;
static HWND retypePasswordLabel;

static void EnableNewPasswordFields(BOOL enable)
{
    EnableWindow(newPasswordEdit, enable);
    EnableWindow(newPasswordLabel, enable);
    EnableWindow(retypePasswordEdit, enable);
    EnableWindow(retypePasswordLabel, enable);
}

static void StartChangePassword(HWND dialog)
{
    oldPasswordEdit = GetDlgItem(dialog, ID_OLD_PASSWORD);
    newPasswordEdit = GetDlgItem(dialog, ID_NEW_PASSWORD);
    retypePasswordEdit = GetDlgItem(dialog, ID_RETYPE_PASSWORD);
    changeOkButton = GetDlgItem(dialog, IDOK);
    oldPasswordLabel = GetDlgItem(dialog, ID_OLD_PASSWORD_LABEL);
    newPasswordLabel = GetDlgItem(dialog, ID_NEW_PASSWORD_LABEL);
    retypePasswordLabel = GetDlgItem(dialog, ID_RETYPE_PASSWORD_LABEL);

    PostMessage(oldPasswordEdit, EM_LIMITTEXT, PASSWORD_MAX_CHARS, 0);
    PostMessage(newPasswordEdit, EM_LIMITTEXT, PASSWORD_MAX_CHARS, 0);
    PostMessage(retypePasswordEdit, EM_LIMITTEXT, PASSWORD_MAX_CHARS, 0);

    GetPrivateProfileString(passwordSection, passwordKey, "", storedPassword, sizeof storedPassword, iniFile);
    if (storedPassword[0]) {
        EnableNewPasswordFields(FALSE);
        SetFocus(oldPasswordEdit);
    } else {
        EnableWindow(oldPasswordEdit, FALSE);
        EnableWindow(oldPasswordLabel, FALSE);
        SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
        EnableWindow(changeOkButton, FALSE);
        SetFocus(newPasswordEdit);
    }
}

/* Whether field `id` holds text; the text itself is not kept. */
static BOOL FieldHoldsText(HWND dialog, int id)
{
    char text[PASSWORD_BUFFER_BYTES];
    BOOL holdsText;

    GetDlgItemText(dialog, id, text, sizeof text);
    holdsText = text[0] != 0;
    WipePassword(text, sizeof text);
    return holdsText;
}

static void OldPasswordChanged(HWND dialog)
{
    EnableNewPasswordFields(FieldHoldsText(dialog, ID_OLD_PASSWORD));
}

static void NewPasswordChanged(HWND dialog)
{
    BOOL holdsText;

    holdsText = FieldHoldsText(dialog, ID_NEW_PASSWORD);
    if (storedPassword[0]) {
        EnableWindow(changeOkButton, TRUE);
        return;
    }
    SendMessage(dialog, DM_SETDEFID, holdsText ? IDOK : IDCANCEL, 0);
    EnableWindow(changeOkButton, holdsText);
}

static BOOL ChangePasswordCommand(HWND dialog, WPARAM id)
{
    if (id == ID_PASSWORD_HELP) {
        OpenPasswordHelp(dialog);
        return FALSE;
    }
    if (id > ID_PASSWORD_HELP)
        return FALSE;

    /* Every notification of a field runs its steps, whatever its code. */
    switch (id) {
    case IDOK:
        return ChangePasswordOk(dialog);
    case IDCANCEL:
        CancelChangePassword(dialog);
        return FALSE;
    case ID_OLD_PASSWORD:
        OldPasswordChanged(dialog);
        return FALSE;
    case ID_NEW_PASSWORD:
        NewPasswordChanged(dialog);
        return FALSE;
    }
    return FALSE;
}

extern "C" BOOL CALLBACK DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        StartChangePassword(dialog);
        return FALSE;   /* the focus has been set */
    }
    if (message == WM_COMMAND)
        return ChangePasswordCommand(dialog, wParam);
    if (helpMessage && message == helpMessage) {
        OpenPasswordHelp(dialog);
        return FALSE;
    }
    /* The stored value is not kept past the dialog. */
    if (message == WM_DESTROY)
        WipePassword(storedPassword, sizeof storedPassword);
    return FALSE;
}
