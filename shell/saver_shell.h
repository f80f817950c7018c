/* The saver shell: start-up and mode dispatch, the full-screen window, the
 * default behaviour that decides when the saver ends, and the F1 help hook.
 * Also the module's exported entry points (resources/korvane.def). */
#ifndef KORVANE_SAVER_SHELL_H
#define KORVANE_SAVER_SHELL_H

#include "windows.h"

#define SAVER_CLASS_NAME "WindowsScreenSaverClass"
#define SAVER_CLASS_STYLE (CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS)

/* The entry of the pen extensions that a task registers itself with. */
#define REGISTER_PEN_APP_ENTRY "RegisterPenApp"

extern HINSTANCE saverInstance;
extern UINT helpMessage;
extern FARPROC helpHookProc;
extern HHOOK previousHook;
extern HWND saverWindow;

/* Exported entry points. */
extern "C" {
LRESULT CALLBACK SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam);
}

BOOL CreateSaverWindow(HINSTANCE instance, HINSTANCE previousInstance, int showState, LPSTR commandLine);
WORD RunConfigureDialog(HINSTANCE instance, BOOL ownedByActiveWindow);
BOOL RegisterConfigureClasses(HINSTANCE instance);

/* WinMain's result when the session closed the saver while protection was
 * on, without the password (0 is the password's, or no protection). */
#define SAVER_ENDED_LOCKED 4

LRESULT DefaultSaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
