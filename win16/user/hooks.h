// Message-filter hooks: a chain, newest first, whose members call on to the
// one installed before them through DefHookProc.
#pragma once

#include <vector>

#include "windows.h"

namespace win16::user {

struct Hook {
    HHOOK id = 0;          // what SetWindowsHook gave the next hook as its "previous"
    HOOKPROC proc = nullptr;
    HHOOK previous = 0;
    bool installed = true; // removed hooks stay as links so that their successors reach further down
};

struct HookChain {
    std::vector<Hook> hooks;   // in installation order
    HHOOK nextId = 1;
};

int InstalledHooks();

}  // namespace win16::user
