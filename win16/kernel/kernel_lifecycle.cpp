// Bringing KERNEL up for a module and taking it down again.
#include "win16/core/core.h"
#include "win16/kernel/far_pointers.h"
#include "win16/kernel/global_memory.h"
#include "win16/kernel/kernel.h"
#include "win16/kernel/module_state.h"
#include "win16/kernel/proc_instances.h"
#include "win16/kernel/resource_table.h"
#include "win16/pen/pen.h"

namespace win16::kernel {

void Initialise() {
    const ModuleImage& image = core::CurrentModule();
    module::Start(image);
    resources::Start(image.resources);
}

void Shutdown() {
    resources::Stop();
    global_memory::Reset();
    proc_instances::Reset();
    far_pointers::Reset();
    pen::ForgetHandle();
    module::Stop();
}

void Account(Accounting& a) {
    a.procInstances = proc_instances::Count();
    a.lockedResources = resources::Loaded();
}

int LiveFarPointers() { return far_pointers::Live(); }

}  // namespace win16::kernel
