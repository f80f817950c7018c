// The selector table behind MapLS and MapSL.
#pragma once

namespace win16::kernel::far_pointers {

// Selectors mapped and not yet unmapped.
int Live();
// Forgets every mapping.
void Reset();

}  // namespace win16::kernel::far_pointers
