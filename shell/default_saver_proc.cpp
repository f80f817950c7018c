/* The saver window's default behaviour: it decides when the saver ends, keeps
 * the pointer hidden and the window active, and ends the message loop. */
#include "shell/saver_shell.h"
#include "password/password.h"

/* Movement of more than this many pixels (city-block) ends the saver. */
#define MOVEMENT_THRESHOLD 3

static POINT mouseBaseline;
static BOOL mouseBaselineValid;
static BOOL promptInProgress;
/* Set once the close path has posted its own WM_CLOSE. */
static BOOL closeDecided;
static int exitStatus;

static SHORT AbsoluteShort(SHORT value)
{
    return value < 0 ? (SHORT)-value : value;
}

static LRESULT ClosePath(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    /* Input that arrives while a prompt runs, or once closing is decided. */
    if (promptInProgress)
        return 0;

    promptInProgress = TRUE;
    if (AskPasswordIfProtected(saverWindow)) {
        closeDecided = TRUE;
        PostMessage(window, WM_CLOSE, 0, 0);
    } else {
        promptInProgress = FALSE;
        SetFocus(window);
        if (message == WM_MOUSEMOVE)
            mouseBaselineValid = FALSE;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

static LRESULT MovementCheck(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    POINT p;
    SHORT distance;

    /* The position always comes from the pointer itself, never from lParam. */
    if (!mouseBaselineValid) {
        GetCursorPos(&mouseBaseline);
        mouseBaselineValid = TRUE;
        return DefWindowProc(window, message, wParam, lParam);
    }

    GetCursorPos(&p);
    distance = (SHORT)(AbsoluteShort((SHORT)(p.x - mouseBaseline.x)) +
                       AbsoluteShort((SHORT)(p.y - mouseBaseline.y)));
    if (distance <= MOVEMENT_THRESHOLD)
        return DefWindowProc(window, message, wParam, lParam);
    return ClosePath(window, message, wParam, lParam);
}

/* Moves the pointer one pixel down and right, or up and left when it can go
 * neither way (the bottom-right corner). */
static void NudgePointer(void)
{
    POINT p;
    POINT q;
    POINT r;

    GetCursorPos(&p);
    q.x = (SHORT)(p.x + 1);
    q.y = (SHORT)(p.y + 1);
    SetCursorPos(q.x, q.y);
    GetCursorPos(&r);
    if (r.x != q.x && r.y != q.y) {
        q.x = (SHORT)(p.x - 1);
        q.y = (SHORT)(p.y - 1);
    }
    SetCursorPos(q.x, q.y);
}

/* A close that the close path did not decide (the session ends the task)
 * ends a protected saver with its own status, so that whoever started it can
 * tell a kill from an unlock. */
static void NoteForeignClose(void)
{
    if (closeDecided)
        return;
    ReadProtection();
    if (protectionHeld)
        exitStatus = SAVER_ENDED_LOCKED;
}

LRESULT DefaultSaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        /* What protection the saver starts with holds should the file
         * become unreadable later. */
        ReadProtection();
        break;

    case WM_DESTROY:
        PostQuitMessage(exitStatus);
        break;

    case WM_CLOSE:
        NoteForeignClose();
        break;

    case WM_QUERYENDSESSION:
        /* A locked screen does not let the session end around it. */
        ReadProtection();
        if (protectionHeld)
            return 0;
        break;

    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
        if (wParam == 0)
            return MovementCheck(window, message, wParam, lParam);
        break;

    case WM_SETCURSOR:
        SetCursor(0);
        break;

    case WM_NCACTIVATE:
        /* Only a running prompt may take the activation away. */
        if (wParam == 0 && !promptInProgress)
            return 0;
        break;

    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return ClosePath(window, message, wParam, lParam);

    case WM_SYSCOMMAND:
        if (wParam == SC_SCREENSAVE || wParam == SC_CLOSE)
            return 0;
        break;

    case WM_MOUSEMOVE:
        return MovementCheck(window, message, wParam, lParam);

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        NudgePointer();
        return ClosePath(window, message, wParam, lParam);
    }
    return DefWindowProc(window, message, wParam, lParam);
}
