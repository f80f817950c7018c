/* Buffers that held a typed or stored password are cleared as soon as they
 * have served. The stores go through a volatile pointer, so the compiler
 * cannot drop them as dead even when the buffer is about to go out of scope. */
#include "password/password.h"

void WipePassword(LPSTR buffer, int bytes)
{
    volatile char* p;
    int i;

    p = buffer;
    for (i = 0; i < bytes; i++)
        p[i] = 0;
}
