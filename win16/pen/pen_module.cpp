/*
 * Keeps the one installed pen module: its list of entries and a handle allocated on first request.
 * Install goes through Remove, which frees the old handle before the record holding it is
 * replaced. ForgetHandle only zeroes the handle, without freeing it, so the next ModuleHandle call
 * allocates a new one.
 */
#include <optional>
#include <vector>

#include "win16/core/handles.h"
#include "win16/kernel/charset_1252.h"
#include "win16/pen/pen.h"

namespace win16::pen {
namespace {

struct PenModule {
    std::vector<Entry> entries;
    HMODULE handle = 0;   // made when first asked for
};

std::optional<PenModule>& Installed() {
    static std::optional<PenModule> installed;
    return installed;
}

}  // namespace

HMODULE ModuleHandle() {
    auto& pen = Installed();
    if (!pen) return 0;
    if (!pen->handle) pen->handle = core::AllocateHandle(core::HandleKind::Module);
    return pen->handle;
}

FARPROC ProcAddress(LPCSTR name) {
    auto& pen = Installed();
    // A number in place of a name finds nothing.
    if (!pen || !name || IS_INTRESOURCE(name)) return nullptr;
    for (const Entry& e : pen->entries) {
        if (kernel::EqualIgnoringCase1252(e.name, name)) return e.proc;
    }
    return nullptr;
}

void Install(std::span<const Entry> entries) {
    Remove();
    Installed() = PenModule{{entries.begin(), entries.end()}};
}

void Remove() {
    auto& pen = Installed();
    if (pen && pen->handle) core::FreeHandle(pen->handle);
    pen.reset();
}

void ForgetHandle() {
    if (Installed()) Installed()->handle = 0;
}

}  // namespace win16::pen
