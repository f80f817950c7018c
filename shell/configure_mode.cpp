/* Configure mode: the configuration dialog, owned by the active window when
 * the command line asked for it. */
#include "shell/saver_shell.h"
#include "resource_ids.h"

BOOL RegisterConfigureClasses(HINSTANCE instance)
{
    /* The dialog needs no window class of its own. */
    return 1;
}

WORD RunConfigureDialog(HINSTANCE instance, BOOL ownedByActiveWindow)
{
    FARPROC dialogProc;
    HWND owner;

    dialogProc = MakeProcInstance((FARPROC)SCREENSAVERCONFIGUREDIALOG, instance);
    if (!dialogProc)
        return 0;

    owner = ownedByActiveWindow ? GetActiveWindow() : 0;
    if (RegisterConfigureClasses(instance)) {
        saverWindow = 0;
        DialogBox(instance, MAKEINTRESOURCE(DLG_CONFIGURE), owner, (DLGPROC)dialogProc);
    }

    FreeProcInstance(dialogProc);
    return 1;
}
