// The module and its instance: handles, definition, exports, file name.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "win16/core/core.h"
#include "win16/core/handles.h"
#include "win16/kernel/charset_1252.h"
#include "win16/kernel/instance_lock.h"
#include "win16/kernel/kernel.h"
#include "win16/kernel/kernel_state.h"
#include "win16/kernel/warnings.h"
#include "win16/unicode_1252.h"

namespace win16::kernel {
namespace {

RunningModule& Current() { return State().module; }

// Where the instance files may live, in order: the platform's option, the
// per-user runtime folder, the Windows directory, a private folder in the
// temporary one. The first that can hold the lock is used; every instance
// of a module tries them in the same order, so they meet in the same one.
std::vector<std::filesystem::path> InstancePlaces() {
    std::vector<std::filesystem::path> places;
    if (!core::CurrentOptions().runtimeDirectory.empty()) places.emplace_back(core::CurrentOptions().runtimeDirectory);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') places.emplace_back(runtime);
    places.emplace_back(WindowsDirectory());
    if (std::optional<std::filesystem::path> temporary = PrivateTemporaryFolder()) places.push_back(*temporary);
    return places;
}

// Without a lock no one can tell whether another instance runs: answering
// that one does keeps a module that runs once (a saver) from running twice.
void RegisterInstance(RunningModule& m) {
    m.lock = InstanceLock::RegisterInFirst(InstancePlaces(), m.definition.name);
    if (m.lock && !m.lock->OthersRunning()) return;
    if (!m.lock) {
        Warn(m.definition.name + ": no folder can hold the instance lock (runtime, Windows or temporary folder); "
             "running as if another instance were running");
    }
    m.previous = core::AllocateHandle(core::HandleKind::Instance);
}

FARPROC ExportedProc(LPCSTR procName) {
    for (const ExportEntry& e : Current().exports) {
        if (e.ordinal == 0 || !e.name) continue;
        bool match = IS_INTRESOURCE(procName) ? e.ordinal == reinterpret_cast<uintptr_t>(procName)
                                              : EqualIgnoringCase1252(e.name, procName);
        if (match) return e.proc;
    }
    return nullptr;
}

}  // namespace

void StartModule(const ModuleImage& image) {
    RunningModule& m = Current();
    m.definition = ParseModuleDefinition(image.definition);
    m.exports = image.exports;
    m.module = core::AllocateHandle(core::HandleKind::Module);
    m.instance = core::AllocateHandle(core::HandleKind::Instance);
    // A module without a name cannot be told from another; it runs as the
    // only instance. The other instance lives in another process; any valid
    // handle stands for it.
    if (!m.definition.name.empty()) RegisterInstance(m);
}

HINSTANCE Instance() { return Current().instance; }
HINSTANCE PreviousInstance() { return Current().previous; }
HMODULE Module() { return Current().module; }
const ModuleDefinition& Definition() { return Current().definition; }

bool IsModuleOrInstance(HANDLE h) { return h != 0 && (h == Current().instance || h == Current().module); }

void AddLibrary(LibraryModule library) { State().libraries.push_back(library); }

}  // namespace win16::kernel

extern "C" {

FARPROC WINAPI GetProcAddress(HINSTANCE hModule, LPCSTR lpszProcName) {
    using namespace win16;
    if (hModule == 0 || !lpszProcName) return nullptr;
    if (kernel::IsModuleOrInstance(hModule)) return kernel::ExportedProc(lpszProcName);
    for (const kernel::LibraryModule& library : kernel::State().libraries) {
        if (hModule == library.handle()) return library.entry(lpszProcName);
    }
    return nullptr;
}

HMODULE WINAPI GetModuleHandle(LPCSTR lpszModuleName) {
    using namespace win16::kernel;
    if (!lpszModuleName || IS_INTRESOURCE(lpszModuleName) || Definition().name.empty()) return 0;
    return EqualIgnoringCase1252(Definition().name, lpszModuleName) ? Module() : 0;
}

int WINAPI GetModuleFileName(HINSTANCE hInstance, LPSTR lpszFilename, int cbFileName) {
    using namespace win16::kernel;
    if (!IsModuleOrInstance(hInstance) || !lpszFilename || cbFileName <= 0) return 0;
    char path[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
    std::string name = n > 0 ? Utf8To1252(std::string_view(path, static_cast<size_t>(n))) : std::string();
    size_t count = std::min(name.size(), static_cast<size_t>(cbFileName - 1));
    name.copy(lpszFilename, count);
    lpszFilename[count] = '\0';
    return static_cast<int>(count);
}

}  // extern "C"
