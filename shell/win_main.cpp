/* Start-up: what both modes share, the dispatch on the command line, and the
 * tear-down that both end in. */
#include "shell/saver_shell.h"
#include "settings/settings_store.h"
#include "resource_ids.h"

// WinMain publishes the instance handle, loads the section name and installs the F1 hook before
// either mode runs, since both rely on them. The section name also serves as the name of the
// registered help message. When the mode returns, pen registration and hook are undone and its
// result becomes the exit code.
HINSTANCE saverInstance;
UINT helpMessage;
FARPROC helpHookProc;
HHOOK previousHook;

enum SaverMode { SAVER_MODE, CONFIGURE_OWNED, CONFIGURE_UNOWNED };

/* The whole command line against the six mode words; nothing else is parsed. */
static enum SaverMode ModeOfCommandLine(LPSTR commandLine)
{
    if (lstrcmpi(commandLine, "/s") == 0 || lstrcmpi(commandLine, "-s") == 0 ||
        lstrcmpi(commandLine, "s") == 0)
        return SAVER_MODE;
    if (lstrcmpi(commandLine, "/c") == 0 || lstrcmpi(commandLine, "-c") == 0 ||
        lstrcmpi(commandLine, "c") == 0)
        return CONFIGURE_OWNED;
    // An empty command line ends here, as does "/s" followed by a blank; "/S" matched above
    // because lstrcmpi ignores case.
    return CONFIGURE_UNOWNED;
}

static int RunSaverMode(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow)
{
    MSG msg;

    if (!CreateSaverWindow(hInstance, hPrevInstance, nCmdShow, lpszCmdLine))
        return 0;
    // GetMessage returns zero on WM_QUIT, which DefaultSaverProc posts when the window is
    // destroyed.
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow)
{
    REGISTERPENAPPPROC registerPenApp;
    enum SaverMode mode;
    int exitCode;

    saverInstance = hInstance;

    registerPenApp = (REGISTERPENAPPPROC)GetProcAddress((HINSTANCE)GetSystemMetrics(SM_PENWINDOWS),
                                                        REGISTER_PEN_APP_ENTRY);
    if (registerPenApp)
        registerPenApp(RPA_DEFAULT, TRUE);

    LoadString(hInstance, STR_SETTINGS_SECTION, saverSection, SAVER_SECTION_BYTES);
    helpMessage = RegisterWindowMessage(saverSection);

    // If any step fails, the mode still runs, just without the F1 hook.
    if (helpMessage) {
        helpHookProc = MakeProcInstance((FARPROC)HELPMESSAGEFILTERHOOKFUNCTION, saverInstance);
        if (helpHookProc)
            previousHook = SetWindowsHook(WH_MSGFILTER, (HOOKPROC)helpHookProc);
    }

    mode = ModeOfCommandLine(lpszCmdLine);
    if (mode == SAVER_MODE)
        exitCode = RunSaverMode(hInstance, hPrevInstance, lpszCmdLine, nCmdShow);
    else
        exitCode = RunConfigureDialog(hInstance, mode == CONFIGURE_OWNED);

    if (registerPenApp)
        registerPenApp(RPA_DEFAULT, FALSE);
    // Unhook first: freeing the procedure instance earlier would leave the hook pointing at
    // released memory. The pointer stays null if none was made.
    if (helpHookProc) {
        UnhookWindowsHook(WH_MSGFILTER, (HOOKPROC)helpHookProc);
        FreeProcInstance(helpHookProc);
    }
    return exitCode;
}
