// KERNEL's side of the platform, as the other platform libraries see it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "win16/kernel/module_definition.h"
#include "win16/platform.h"
#include "windows.h"

namespace win16::kernel {

void Initialise();   // reads the module image and options from core
void Shutdown();
void Account(Accounting& a);

HINSTANCE Instance();
HINSTANCE PreviousInstance();
HMODULE Module();
// The module's own instance or module handle (never 0).
bool IsModuleOrInstance(HANDLE h);

// The module's definition, parsed at start-up.
const ModuleDefinition& Definition();

// The folder where bare profile file names resolve.
const std::string& WindowsDirectory();

// The name of the running module's own folders (its Windows directory, its
// installed data): its NAME in lower case, "win16" without a module or name.
std::string ModuleFolderName();

// The bytes of a resource of the module, found by type and name (integer
// ids through MAKEINTRESOURCE, names without regard to case). Nothing is
// locked or counted; the bytes live as long as the platform runs.
std::optional<std::span<const uint8_t>> ResourceBytes(LPCSTR type, LPCSTR name);

// Far pointers mapped with MapLS and not yet unmapped.
int LiveFarPointers();

// A library module beside the running one (the pen extensions), brought up
// by the lifecycle: GetProcAddress looks its entries up by name. `handle`
// is 0 while the library is absent.
struct LibraryModule {
    HMODULE (*handle)() = nullptr;
    FARPROC (*entry)(LPCSTR name) = nullptr;
};
void AddLibrary(LibraryModule library);

}  // namespace win16::kernel
