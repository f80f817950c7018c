/* F1 in any dialog box of the task becomes a posted helpMessage addressed to
 * the dialog itself, whichever of its controls has the focus. */
#include "shell/saver_shell.h"

/* The first window up from `window` that is not a child window; a child
 * whose parent is missing is its own target. */
static HWND HelpTarget(HWND window)
{
    HWND parent;

    while (GetWindowLong(window, GWL_STYLE) & WS_CHILD) {
        parent = (HWND)GetWindowWord(window, GWW_HWNDPARENT);
        if (!parent)
            break;
        window = parent;
    }
    return window;
}

extern "C" LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam)
{
    LPMSG msg;

    if (code < 0)
        return DefHookProc(code, wParam, lParam, &previousHook);
    /* Message boxes and menus: let the message go on, unhandled. */
    if (code > 0)
        return 0;

    msg = (LPMSG)MapSL((SEGPTR)lParam);
    /* A record without a window has no dialog to ask for help; the key goes
     * on as if the hook had not seen it. */
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && msg->hwnd) {
        PostMessage(HelpTarget(msg->hwnd), helpMessage, 0, 0);
        return 1;
    }
    return DefHookProc(code, wParam, lParam, &previousHook);
}
