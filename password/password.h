/* Password protection: the gate consulted when the running saver is about to
 * end. */
#ifndef KORVANE_PASSWORD_H
#define KORVANE_PASSWORD_H

#include "windows.h"

/* Exported dialog procedures of the password prompt. The prompt's part of the
 * module may not be linked in; its address is then null (weak). */
extern "C" {
BOOL CALLBACK DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
    __attribute__((weak));
}

/* 1 when the saver may close, 0 when it keeps running. */
WORD AskPasswordIfProtected(HWND window);

#endif
