/* The stored form of a password: upper-cased, then scrambled in two passes in
 * which every byte is mixed with the length, its position and the neighbour
 * the pass has just rewritten. A mixing step takes effect only when its
 * result is an admissible byte, so the text keeps its length and stays fit
 * for a control.ini value. Nothing ever decodes it. */
#include "password/password.h"

BOOL IsAdmissiblePasswordByte(BYTE value)
{
    if (value <= 0x20)
        return FALSE;
    if (value >= 0x7F && value != 0x91 && value != 0x92 && value <= 0x9F)
        return FALSE;
    /* Characters that would break the key=value line or its section. */
    if (value == '=' || value == '[' || value == ']')
        return FALSE;
    return TRUE;
}

void TryXorByte(LPBYTE value, WORD operand)
{
    BYTE mixed;

    mixed = (BYTE)(*value ^ (operand & 0xFF));
    if (IsAdmissiblePasswordByte(mixed))
        *value = mixed;
}

/* One position of a pass; `neighbour` is null at the pass's first position. */
static void ScramblePosition(LPBYTE text, int position, int length, LPBYTE neighbour)
{
    BYTE c;

    c = text[position];
    if (!neighbour) {
        TryXorByte(&c, (WORD)length);
        TryXorByte(&c, PASSWORD_MIX_BYTE);
    } else {
        TryXorByte(&c, (WORD)length);
        TryXorByte(&c, (WORD)position);
        TryXorByte(&c, *neighbour);
    }
    text[position] = c;
}

void ScramblePassword(LPSTR text)
{
    LPBYTE bytes;
    int length;
    int p;

    bytes = (LPBYTE)text;
    length = lstrlen(text);
    if (length == 0)
        return;

    for (p = 0; p < length; p++)
        ScramblePosition(bytes, p, length, p == 0 ? (LPBYTE)0 : &bytes[p - 1]);

    /* A one-character text gets one pass only. */
    if (length < 2)
        return;
    for (p = length - 1; p >= 0; p--)
        ScramblePosition(bytes, p, length, p == length - 1 ? (LPBYTE)0 : &bytes[p + 1]);
}

void EncodePassword(LPSTR text)
{
    AnsiUpper(text);
    ScramblePassword(text);
}
