/* The password prompt: centred over the running saver, it refuses to give up
 * the activation, to close and to switch tasks while it waits, and ends with
 * 1 only for the stored password. */
#include "password/password.h"
#include "settings/settings_store.h"
#include "resource_ids.h"

WORD invalidBoxUp;
WORD wrongPasswordCount;

/* The line under the buttons that says the settings could not be read, in
 * dialog units: it starts under the text and ends inside the frame. */
#define UNREADABLE_LINE_X      31
#define UNREADABLE_LINE_Y      84
#define UNREADABLE_LINE_WIDTH  136
#define UNREADABLE_LINE_HEIGHT 10

static void CentreOnScreen(HWND dialog)
{
    RECT r;
    SHORT x;
    SHORT y;

    /* Signed 16-bit halves that truncate toward zero; a dialog larger than
     * the screen gets a negative place and keeps it. */
    GetWindowRect(dialog, &r);
    x = (SHORT)((SHORT)GetSystemMetrics(SM_CXSCREEN) / 2 + (SHORT)(r.left - r.right) / 2);
    y = (SHORT)((SHORT)GetSystemMetrics(SM_CYSCREEN) / 2 + (SHORT)(r.top - r.bottom) / 2);
    MoveWindow(dialog, x, y, r.right - r.left, r.bottom - r.top, FALSE);
}

/* Made only when needed, so that the template stays as every other prompt
 * has it. */
static void ShowSettingsUnreadable(HWND dialog)
{
    RECT r;
    HWND line;

    r.left = UNREADABLE_LINE_X;
    r.top = UNREADABLE_LINE_Y;
    r.right = UNREADABLE_LINE_X + UNREADABLE_LINE_WIDTH;
    r.bottom = UNREADABLE_LINE_Y + UNREADABLE_LINE_HEIGHT;
    MapDialogRect(dialog, &r);
    line = CreateWindow("static", settingsUnreadableText, WS_CHILD | WS_VISIBLE | SS_LEFT, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, dialog, (HMENU)ID_SETTINGS_UNREADABLE,
                        (HINSTANCE)GetWindowWord(dialog, GWW_HINSTANCE), NULL);
    if (line)
        SendMessage(line, WM_SETFONT, (WPARAM)SendMessage(dialog, WM_GETFONT, 0, 0), FALSE);
}

static void StartPrompt(HWND dialog)
{
    SendDlgItemMessage(dialog, ID_ALERT_ICON, STM_SETICON, (WPARAM)LoadIcon(0, IDI_EXCLAMATION), 0);
    SetWindowText(dialog, saverTitle);
    if (settingsUnreadable)
        ShowSettingsUnreadable(dialog);
    CentreOnScreen(dialog);
    PostMessage(GetDlgItem(dialog, ID_PROMPT_PASSWORD), EM_LIMITTEXT, PASSWORD_MAX_CHARS, 0);
    ShowWindow(dialog, SW_SHOWNORMAL);
    EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
}

static BOOL EndPrompt(HWND dialog)
{
    GetSystemMenu(dialog, TRUE);
    EndDialog(dialog, 0);
    return FALSE;
}

static void ShowInvalidPasswordBox(HWND dialog)
{
    HINSTANCE instance;
    FARPROC procedure;

    instance = (HINSTANCE)GetWindowWord(dialog, GWW_HINSTANCE);
    procedure = MakeProcInstance((FARPROC)DLGINVALIDPASSWORD, instance);
    /* Without the box the prompt still ends as after it. */
    if (!procedure)
        return;
    DialogBox(instance, MAKEINTRESOURCE(DLG_INVALID_PASSWORD), dialog, (DLGPROC)procedure);
    FreeProcInstance(procedure);
}

static BOOL TypedPasswordMatches(HWND dialog)
{
    char typed[PASSWORD_BUFFER_BYTES];
    BOOL matches;

    GetDlgItemText(dialog, ID_PROMPT_PASSWORD, typed, sizeof typed);
    /* Fresh at every OK; the password last read when the file cannot be. */
    ReadProtection();
    EncodePassword(typed);
    matches = lstrcmpi(heldPassword, typed) == 0;

    WipePassword(typed, sizeof typed);
    return matches;
}

static BOOL PromptOk(HWND dialog)
{
    if (TypedPasswordMatches(dialog)) {
        EndDialog(dialog, 1);
        return TRUE;
    }
    if (wrongPasswordCount < 0xFFFF)
        wrongPasswordCount++;
    invalidBoxUp = 1;
    ShowInvalidPasswordBox(dialog);
    invalidBoxUp = 0;
    return EndPrompt(dialog);
}

static BOOL PromptSystemCommand(WPARAM command)
{
    /* Whole values: the low four bits are not masked off. */
    if (command == SC_NEXTWINDOW || command == SC_PREVWINDOW)
        return invalidBoxUp == 0;
    if (command == SC_CLOSE || command == SC_TASKLIST || command == SC_HOTKEY)
        return TRUE;
    return FALSE;
}

extern "C" BOOL CALLBACK DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
        /* Deactivation is refused, except toward the prompt's own box. */
        return wParam == 0 && invalidBoxUp == 0;
    case WM_INITDIALOG:
        StartPrompt(dialog);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK)
            return PromptOk(dialog);
        if (wParam == IDCANCEL)
            return EndPrompt(dialog);
        return FALSE;
    case WM_SYSCOMMAND:
        return PromptSystemCommand(wParam);
    }
    return FALSE;
}
