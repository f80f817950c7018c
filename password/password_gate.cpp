/* The gate: protection off lets the saver close at once; protection on asks
 * for the password first.
 *
 * The switch and the password are read afresh at every attempt, so a change
 * of control.ini while the saver runs counts. Once protection has been seen
 * on, a file that cannot be read (gone, unreadable, too large, or damaged so
 * that no section is left in it) changes nothing: the switch and password
 * last read hold, and the prompt says that the settings could not be read. A
 * file that can be read and says protection is off turns it off. */
#include "password/password.h"
#include "settings/settings_store.h"
#include "resource_ids.h"

WORD protectionHeld;
char heldPassword[PASSWORD_BUFFER_BYTES];
WORD settingsUnreadable;

/* A file that was read holds at least one section; the section names are not
 * kept. The profile calls read a file they cannot open as an empty one. */
static BOOL SettingsCanBeRead(void)
{
    char sections[SAVER_SECTION_BYTES];

    return GetPrivateProfileString(NULL, NULL, "", sections, sizeof sections, iniFile) > 0;
}

void ReadProtection(void)
{
    /* Before protection was ever seen on, a file that cannot be read means
     * the defaults, as at the start. */
    if (protectionHeld && !SettingsCanBeRead()) {
        settingsUnreadable = 1;
        return;
    }
    settingsUnreadable = 0;
    protectionHeld = GetPrivateProfileInt(saverSection, pwProtectedKey, 0, iniFile) != 0;
    /* Wiped first: no byte of an earlier, longer password stays behind. */
    WipePassword(heldPassword, sizeof heldPassword);
    GetPrivateProfileString(passwordSection, passwordKey, "", heldPassword, sizeof heldPassword, iniFile);
}

WORD AskPasswordIfProtected(HWND window)
{
    HINSTANCE instance;
    FARPROC procedure;
    int result;

    instance = (HINSTANCE)GetWindowWord(window, GWW_HINSTANCE);

    ReadProtection();
    if (!protectionHeld)
        return 1;

    procedure = MakeProcInstance((FARPROC)DLGGETPASSWORD, instance);
    if (!procedure)
        return 0;
    result = DialogBox(instance, MAKEINTRESOURCE(DLG_PASSWORD_PROMPT), window, (DLGPROC)procedure);
    FreeProcInstance(procedure);

    /* A prompt that cannot be created (-1) counts as refused. */
    return result == 1 ? 1 : 0;
}
