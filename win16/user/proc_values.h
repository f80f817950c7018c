// Procedures in 32-bit values. GetWindowLong(GWL_WNDPROC) and the lParam of
// a WM_TIMER carry a procedure in a LONG, as far addresses did on the
// platform we replace. Our host's procedures are 64-bit; one that does not
// fit is given a stand-in value from a range no host procedure can have
// (0x8000xxxx: negative as a LONG, so it would widen into kernel space).
#pragma once

#include <unordered_map>
#include <vector>

#include "windows.h"

namespace win16::user {

struct ProcValues {
    std::vector<void (*)()> byIndex;
    std::unordered_map<void (*)(), LONG> byProc;
};

LONG ProcToLong(void (*proc)());
// Null for 0 and for a stand-in value never given out.
void (*LongToProc(LONG value))();

template <class Proc>
LONG ProcValue(Proc proc) {
    return ProcToLong(reinterpret_cast<void (*)()>(proc));
}
template <class Proc>
Proc ProcFrom(LONG value) {
    return reinterpret_cast<Proc>(LongToProc(value));
}
// A procedure pointer that may have been made from a LONG by a cast.
template <class Proc>
Proc ResolveProc(Proc proc) {
    auto bits = reinterpret_cast<intptr_t>(proc);
    if (bits == static_cast<intptr_t>(static_cast<LONG>(bits))) return ProcFrom<Proc>(static_cast<LONG>(bits));
    return proc;
}

}  // namespace win16::user
