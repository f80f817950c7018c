// Everything KERNEL holds while the platform runs, in one place so that
// Shutdown releases and forgets it all at once.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "win16/kernel/instance_lock.h"
#include "win16/kernel/kernel.h"
#include "win16/kernel/module_definition.h"
#include "win16/kernel/resource_file.h"
#include "win16/platform.h"
#include "windows.h"

namespace win16::kernel {

struct RunningModule {
    ModuleDefinition definition;
    std::span<const ExportEntry> exports;
    HMODULE module = 0;
    HINSTANCE instance = 0;
    HINSTANCE previous = 0;
    std::optional<InstanceLock> lock;
};

struct ResourceSlot {
    ResourceEntry entry;
    HRSRC found = 0;     // one handle per resource, made by the first FindResource
    HGLOBAL loaded = 0;  // while `loads` > 0
    int loads = 0;
    int locks = 0;
};

struct ResourceTable {
    std::vector<ResourceSlot> slots;
    std::unordered_map<HRSRC, size_t> byFound;
    std::unordered_map<HGLOBAL, size_t> byLoaded;
};

struct MemoryBlock {
    std::vector<uint8_t> bytes;
    int locks = 0;
};

// The selectors of MapLS: index * 8 + 7, as the platform's local-descriptor
// ones look; slot 0 is never used.
struct FarPointerTable {
    static constexpr uint32_t kSlots = 0x2000;   // 13 bits of selector index
    std::vector<const void*> targets = std::vector<const void*>(kSlots, nullptr);
    std::vector<uint16_t> freed;   // slots to reuse, most recently freed last
    uint32_t next = 1;
    int live = 0;
};

struct ProcInstanceCounts {
    std::unordered_map<FARPROC, int> counts;
    int total = 0;
};

struct KernelState {
    RunningModule module;
    std::vector<LibraryModule> libraries;
    ResourceTable resources;
    std::unordered_map<HGLOBAL, MemoryBlock> memory;
    FarPointerTable farPointers;
    ProcInstanceCounts procInstances;
};

KernelState& State();

// Start-up: parses the definition, makes the module and instance handles and
// registers the instance (which tells whether a previous one runs).
void StartModule(const ModuleImage& image);
// Start-up: the module's .res; a damaged one leaves the module without
// resources.
void ReadResources(std::span<const uint8_t> file);

}  // namespace win16::kernel
