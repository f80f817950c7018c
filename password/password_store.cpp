/* Writing the encoded password. The profile layer reads a value without one
 * pair of enclosing quotes (both " or both '), and both quote characters are
 * admissible bytes of the encoding; an encoding that begins and ends with the
 * same quote is therefore written inside one more pair, so that it reads back
 * as it was made. */
#include "password/password.h"
#include "settings/settings_store.h"

/* The encoding, the two added quotes and the terminator. */
#define QUOTED_PASSWORD_BYTES (PASSWORD_BUFFER_BYTES + 2)

static BOOL ReadsBackUnquoted(LPCSTR encoded)
{
    int length;

    length = lstrlen(encoded);
    if (length < 2)
        return FALSE;
    if (encoded[0] != '"' && encoded[0] != '\'')
        return FALSE;
    return encoded[length - 1] == encoded[0];
}

void StorePassword(LPCSTR encoded)
{
    char quoted[QUOTED_PASSWORD_BYTES];

    if (!ReadsBackUnquoted(encoded)) {
        WritePrivateProfileString(passwordSection, passwordKey, encoded, iniFile);
        return;
    }
    quoted[0] = '"';
    lstrcpy(quoted + 1, encoded);
    lstrcat(quoted, "\"");
    WritePrivateProfileString(passwordSection, passwordKey, quoted, iniFile);
    WipePassword(quoted, sizeof quoted);
}
