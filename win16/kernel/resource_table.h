// The module's resources while the platform runs: found (HRSRC), loaded
// (HGLOBAL, counted until freed) and locked.
#pragma once

#include <cstdint>
#include <optional>

#include "win16/kernel/resource_file.h"
#include "windows.h"

namespace win16::kernel::resources {

const ResourceEntry* Find(const ResourceId& type, const ResourceId& name);

// GlobalLock and GlobalUnlock on a loaded resource; nothing when `handle`
// is no loaded resource.
std::optional<LPVOID> Lock(HGLOBAL handle);
std::optional<BOOL> Unlock(HGLOBAL handle);

}  // namespace win16::kernel::resources
