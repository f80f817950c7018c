// The live procedure instances.
#pragma once

namespace win16::kernel::proc_instances {

int Count();
void Reset();

}  // namespace win16::kernel::proc_instances
