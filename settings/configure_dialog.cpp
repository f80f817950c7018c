/* The configuration dialog: the sound and protection switches as check boxes,
 * written back to control.ini on OK, and the button that opens the
 * change-password dialog while protection is on. */
#include "settings/settings_store.h"
#include "shell/saver_shell.h"
#include "password/password.h"
#include "resource_ids.h"

#define CONFIGURE_HELP_TEXT "Insert your call to WinHelp() here."

static HWND setPasswordButton;
static HWND configureOkButton;

static void StartConfigureDialog(HWND dialog)
{
    LoadSaverStrings();
    ReadSaverSettings();

    /* Any value but 0 is on: the check box shows it checked and the dialog
     * holds it as 1, so the first click turns it off as the mark shows. */
    soundOn = soundOn != 0;
    pwProtected = pwProtected != 0;
    SendDlgItemMessage(dialog, ID_SOUND_ON, BM_SETCHECK, soundOn, 0);
    SendDlgItemMessage(dialog, ID_PW_PROTECTED, BM_SETCHECK, pwProtected, 0);

    setPasswordButton = GetDlgItem(dialog, ID_SET_PASSWORD);
    EnableWindow(setPasswordButton, pwProtected != 0);
    configureOkButton = GetDlgItem(dialog, IDOK);
}

static void RunChangePasswordDialog(HWND dialog)
{
    FARPROC procedure;

    procedure = MakeProcInstance((FARPROC)DLGCHANGEPASSWORD, saverInstance);
    if (!procedure)
        return;
    DialogBox(saverInstance, MAKEINTRESOURCE(DLG_CHANGE_PASSWORD), dialog, (DLGPROC)procedure);
    FreeProcInstance(procedure);
    SendMessage(dialog, WM_NEXTDLGCTL, (WPARAM)configureOkButton, MAKELONG(TRUE, 0));
}

/* Both switches or neither: when the second cannot be written, the first is
 * put back as it was read. soundOn changes only once both are written;
 * pwProtected already follows its check box. */
static BOOL WriteSwitches(HWND dialog)
{
    WORD sound;
    WORD protection;

    sound = IsDlgButtonChecked(dialog, ID_SOUND_ON);
    protection = IsDlgButtonChecked(dialog, ID_PW_PROTECTED);
    if (!WriteSaverSetting(saverSection, SOUND_KEY, sound))
        return FALSE;
    if (!WriteSaverSetting(saverSection, pwProtectedKey, protection)) {
        WriteSaverSetting(saverSection, SOUND_KEY, soundOn);
        return FALSE;
    }
    soundOn = sound;
    pwProtected = protection;
    return TRUE;
}

static void ToggleProtection(HWND dialog)
{
    pwProtected ^= 1;
    CheckDlgButton(dialog, ID_PW_PROTECTED, pwProtected);
    EnableWindow(setPasswordButton, pwProtected != 0);
}

static void ShowConfigureHelp(HWND dialog)
{
    MessageBox(dialog, CONFIGURE_HELP_TEXT, saverTitle, MB_OK);
}

static BOOL ConfigureCommand(HWND dialog, WPARAM id)
{
    if (id == ID_CONFIGURE_HELP) {
        ShowConfigureHelp(dialog);
        return FALSE;
    }
    if (id > ID_CONFIGURE_HELP)
        return FALSE;

    switch (id) {
    case IDOK:
        /* Switches that cannot be written are said so; the dialog stays. */
        if (!WriteSwitches(dialog)) {
            MessageBox(dialog, settingsNotSavedText, saverTitle, MB_OK | MB_ICONHAND);
            return TRUE;
        }
        EndDialog(dialog, 1);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, 0);
        return TRUE;
    case ID_PW_PROTECTED:
        ToggleProtection(dialog);
        return FALSE;
    case ID_SET_PASSWORD:
        RunChangePasswordDialog(dialog);
        return FALSE;
    }
    return FALSE;
}

extern "C" BOOL CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        StartConfigureDialog(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND)
        return ConfigureCommand(dialog, wParam);
    /* Without a registered help message there is nothing to answer: 0 is
     * not a message number to take for it. */
    if (helpMessage && message == helpMessage)
        ShowConfigureHelp(dialog);
    return FALSE;
}
