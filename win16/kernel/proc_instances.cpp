// Procedure instances. Our host needs no thunk to load a data segment, so
// an instance is the procedure itself; each is tracked until freed so that
// a run can show it released them all.
#include "win16/core/core.h"
#include "win16/kernel/kernel.h"
#include "win16/kernel/kernel_state.h"

namespace {

win16::kernel::ProcInstanceCounts& Current() { return win16::kernel::State().procInstances; }

}  // namespace

extern "C" {

FARPROC WINAPI MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance) {
    if (!lpProc || !win16::kernel::IsModuleOrInstance(hInstance)) return nullptr;
    if (win16::core::Fails("MakeProcInstance")) return nullptr;
    ++Current().counts[lpProc];
    ++Current().total;
    return lpProc;
}

void WINAPI FreeProcInstance(FARPROC lpProc) {
    auto& live = Current();
    auto it = live.counts.find(lpProc);
    if (it == live.counts.end()) return;
    if (--it->second == 0) live.counts.erase(it);
    --live.total;
}

}  // extern "C"
