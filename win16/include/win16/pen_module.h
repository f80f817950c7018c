// Installing a pen module: the pen extensions are absent until a host (or
// the headless stand-in) installs one.
#pragma once

#include <span>

#include "windows.h"

namespace win16::pen {

struct Entry {
    const char* name;
    FARPROC proc;
};

// Installs a pen module with these entries (the strings and procedures must
// outlive it), replacing one installed before; Remove takes it away.
void Install(std::span<const Entry> entries);
void Remove();

}  // namespace win16::pen
