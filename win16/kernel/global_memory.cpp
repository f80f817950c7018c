// GlobalAlloc, GlobalLock, GlobalUnlock, GlobalFree. Loaded resources are
// global memory too: lock and unlock reach them here.
#include "win16/core/core.h"
#include "win16/core/handles.h"
#include "win16/kernel/kernel_state.h"
#include "win16/kernel/resource_table.h"
#include "windows.h"

namespace {

auto& Blocks() { return win16::kernel::State().memory; }

}  // namespace

extern "C" {

HGLOBAL WINAPI GlobalAlloc(UINT fuAlloc, DWORD cbAlloc) {
    using namespace win16;
    // No module of ours needs more; a wild size must not exhaust the host.
    constexpr DWORD kLargest = 16u << 20;
    if (cbAlloc > kLargest || core::Fails("GlobalAlloc")) return 0;
    HGLOBAL handle = core::AllocateHandle(core::HandleKind::Memory);
    if (!handle) return 0;
    // Every block starts zeroed, GMEM_ZEROINIT or not.
    Blocks()[handle].bytes.assign(cbAlloc, 0);
    return handle;
}

LPVOID WINAPI GlobalLock(HGLOBAL hglb) {
    if (auto resource = win16::kernel::resources::Lock(hglb)) return *resource;
    auto it = Blocks().find(hglb);
    // A block of no bytes has nothing to point at, as a discarded one.
    if (it == Blocks().end() || it->second.bytes.empty()) return nullptr;
    ++it->second.locks;
    return it->second.bytes.data();
}

BOOL WINAPI GlobalUnlock(HGLOBAL hglb) {
    if (auto resource = win16::kernel::resources::Unlock(hglb)) return *resource;
    auto it = Blocks().find(hglb);
    if (it == Blocks().end()) return FALSE;
    if (it->second.locks > 0) --it->second.locks;
    return it->second.locks > 0;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL hglb) {
    auto it = Blocks().find(hglb);
    if (it == Blocks().end()) return hglb;   // the platform's failure: the handle back
    Blocks().erase(it);
    win16::core::FreeHandle(hglb);
    return 0;
}

}  // extern "C"
