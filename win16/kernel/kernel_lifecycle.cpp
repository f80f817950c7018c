// Bringing KERNEL up for a module and taking it down again.
#include "win16/core/core.h"
#include "win16/core/handles.h"
#include "win16/kernel/kernel.h"
#include "win16/kernel/kernel_state.h"

namespace win16::kernel {
namespace {

// Every handle the state holds goes back to the handle space.
void FreeHandles(const KernelState& state) {
    for (HANDLE h : {state.module.module, state.module.instance, state.module.previous}) core::FreeHandle(h);
    for (const ResourceSlot& slot : state.resources.slots) {
        core::FreeHandle(slot.loaded);
        core::FreeHandle(slot.found);
    }
    for (const auto& [handle, block] : state.memory) core::FreeHandle(handle);
}

}  // namespace

KernelState& State() {
    static KernelState state;
    return state;
}

void Initialise() {
    State() = KernelState{};
    const ModuleImage& image = core::CurrentModule();
    StartModule(image);
    ReadResources(image.resources);
}

void Shutdown() {
    FreeHandles(State());
    State() = KernelState{};
}

void Account(Accounting& a) {
    a.procInstances = State().procInstances.total;
    int loads = 0;
    for (const ResourceSlot& slot : State().resources.slots) loads += slot.loads;
    a.lockedResources = loads;
}

int LiveFarPointers() { return State().farPointers.live; }

}  // namespace win16::kernel
