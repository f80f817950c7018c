/* The gate: protection off lets the saver close at once; protection on asks
 * for the password first. */
#include "password/password.h"
#include "settings/settings_store.h"
#include "resource_ids.h"

WORD AskPasswordIfProtected(HWND window)
{
    HINSTANCE instance;
    FARPROC procedure;
    int result;

    instance = (HINSTANCE)GetWindowWord(window, GWW_HINSTANCE);

    /* Read afresh every time, so a change while the saver runs counts. */
    if (GetPrivateProfileInt(saverSection, pwProtectedKey, 0, iniFile) == 0)
        return 1;

    procedure = MakeProcInstance((FARPROC)DLGGETPASSWORD, instance);
    if (!procedure)
        return 0;
    result = DialogBox(instance, MAKEINTRESOURCE(DLG_PASSWORD_PROMPT), window, (DLGPROC)procedure);
    FreeProcInstance(procedure);

    /* A prompt that cannot be created (-1) counts as refused. */
    return result == 1 ? 1 : 0;
}
