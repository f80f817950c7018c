/* The full-screen, top-most, black saver window and its class. */
#include "shell/saver_shell.h"
#include "resource_ids.h"

HWND saverWindow;

BOOL CreateSaverWindow(HINSTANCE instance, HINSTANCE previousInstance, int showState, LPSTR commandLine)
{
    WNDCLASS wc;
    int width;
    int height;

    /* One saver at a time, whatever mode the other instance runs in. */
    if (previousInstance)
        return 0;

    wc.style = SAVER_CLASS_STYLE;
    wc.lpfnWndProc = SCREENSAVERPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(ICON_SAVER));
    wc.hCursor = 0;
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = SAVER_CLASS_NAME;
    if (!RegisterClass(&wc))
        return 0;

    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);

    /* Visible through its style: nothing shows or updates it. */
    saverWindow = CreateWindowEx(WS_EX_TOPMOST, SAVER_CLASS_NAME, "", WS_POPUP | WS_VISIBLE,
                                 0, 0, width, height, 0, 0, instance, NULL);
    return saverWindow ? 1 : 0;
}
