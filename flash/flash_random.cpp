/* A linear congruential generator over 32 bits; nothing else draws from it. */
#include "flash/flash.h"

static DWORD flashRandomState;

void SeedFlashRandom(WORD seed)
{
    flashRandomState = seed;
}

SHORT DrawFlashRandom(void)
{
    flashRandomState = flashRandomState * 214013UL + 2531011UL;
    return (SHORT)((flashRandomState >> 16) & 0x7FFF);
}

SHORT PickFlashCoordinate(SHORT limit)
{
    SHORT value;

    /* Below a frame's size no draw could ever pass; 0 is the one place left. */
    if (limit < 0)
        limit = 0;
    do
        value = DrawFlashRandom();
    while (value > limit);
    return value;
}
