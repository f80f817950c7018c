/* What the change-password dialog's procedure and its command steps share. */
#ifndef KORVANE_CHANGE_PASSWORD_H
#define KORVANE_CHANGE_PASSWORD_H

#include "password/password.h"

/* The stored (encoded) password as read when the dialog started; empty when
 * none is set. Its first byte decides the mode. */
extern char storedPassword[PASSWORD_BUFFER_BYTES];

extern HWND oldPasswordEdit;
extern HWND newPasswordEdit;
extern HWND retypePasswordEdit;
extern HWND changeOkButton;

/* The latest help request's result: once help has started, every later end
 * of the dialog in this run closes it. */
extern WORD helpOpened;

BOOL ChangePasswordOk(HWND dialog);
void CancelChangePassword(HWND dialog);
void OpenPasswordHelp(HWND dialog);

#endif
