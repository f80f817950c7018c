// Blocks of global memory made by GlobalAlloc.
#pragma once

namespace win16::kernel::global_memory {

// Blocks allocated and not yet freed.
int Live();
// Frees every block.
void Reset();

}  // namespace win16::kernel::global_memory
