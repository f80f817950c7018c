/* Writing the encoded password. The profile layer reads a value without one
 * pair of enclosing quotes (both " or both '), and both quote characters are
 * admissible bytes of the encoding; an encoding that begins and ends with the
 * same quote is therefore written inside one more pair, so that it reads back
 * as it was made. */
#include "password/password.h"
#include "settings/settings_store.h"

/* The encoding, the two added quotes and the terminator. */
#define QUOTED_PASSWORD_BYTES (PASSWORD_BUFFER_BYTES + 2)

BOOL StorePassword(LPCSTR encoded)
{
    char value[QUOTED_PASSWORD_BYTES];
    int length;
    BOOL written;

    /* A password has at most PASSWORD_MAX_CHARS characters; more are not
     * stored, as they would not be read back. */
    value[0] = '"';
    for (length = 0; length < PASSWORD_MAX_CHARS && encoded[length]; length++)
        value[1 + length] = encoded[length];
    value[1 + length] = '"';
    value[2 + length] = 0;

    if (length >= 2 && (encoded[0] == '"' || encoded[0] == '\'') && encoded[length - 1] == encoded[0]) {
        written = WritePrivateProfileString(passwordSection, passwordKey, value, iniFile);
    } else {
        value[1 + length] = 0;
        written = WritePrivateProfileString(passwordSection, passwordKey, value + 1, iniFile);
    }
    WipePassword(value, sizeof value);
    return written;
}
