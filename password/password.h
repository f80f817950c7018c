/* Password protection: the encoding of the screen-saver password, the gate
 * consulted when the running saver is about to end, the prompt with its
 * invalid-password box, and the change-password dialog. */
#ifndef KORVANE_PASSWORD_H
#define KORVANE_PASSWORD_H

#include "windows.h"

/* A password holds at most this many characters; every buffer that holds one
 * has room for them and the terminating NUL. */
#define PASSWORD_MAX_CHARS   20
#define PASSWORD_BUFFER_BYTES (PASSWORD_MAX_CHARS + 1)

/* The last operand of the first step of each scrambling pass. Stored
 * passwords depend on it: never change it (docs/password.md says why it is
 * this value). */
#define PASSWORD_MIX_BYTE 0x6B

/* Exported dialog procedures. */
extern "C" {
BOOL CALLBACK DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}

/* The hand-over of the activation from the prompt to its error box: the
 * prompt lets go of it while the box is up, the box once it is closing. */
extern WORD invalidBoxUp;
extern WORD invalidBoxClosing;

/* Wrong passwords typed in this run. After the n-th, the invalid-password box
 * can be dismissed only once THROTTLE_FIRST_MS << (n - 1) have passed, at most
 * THROTTLE_LONGEST_MS: guessing slows down, typing the right one never does. */
extern WORD wrongPasswordCount;
extern WORD invalidBoxLocked;
#define THROTTLE_TIMER_ID   201
#define THROTTLE_FIRST_MS   1000
#define THROTTLE_LONGEST_MS 8000
UINT ThrottleDelay(WORD wrongCount);

/* Encoding: the one way a typed password becomes its stored form. */
BOOL IsAdmissiblePasswordByte(BYTE value);
void TryXorByte(LPBYTE value, WORD operand);
void ScramblePassword(LPSTR text);
void EncodePassword(LPSTR text);

/* Overwrites `bytes` bytes of a buffer that held password text with zeros, in
 * a way the compiler may not leave out. */
void WipePassword(LPSTR buffer, int bytes);

/* Writes an encoded password under the password key so that it reads back
 * byte for byte; FALSE when control.ini could not be written. */
BOOL StorePassword(LPCSTR encoded);

/* What the running saver last read from control.ini, held while the file
 * cannot be read once protection has been seen on; settingsUnreadable is set
 * while it is so held. */
extern WORD protectionHeld;
extern char heldPassword[PASSWORD_BUFFER_BYTES];
extern WORD settingsUnreadable;

/* Reads the protection switch and the stored password from control.ini into
 * the held ones, or keeps them when the file cannot be read. */
void ReadProtection(void);

/* 1 when the saver may close, 0 when it keeps running. */
WORD AskPasswordIfProtected(HWND window);

#endif
