// Placeholder lifecycle until the kernel lands.
#include "win16/kernel/kernel.h"

namespace win16::kernel {
void Initialise() {}
void Shutdown() {}
void Account(Accounting&) {}
HINSTANCE Instance() { return 0; }
HINSTANCE PreviousInstance() { return 0; }
}  // namespace win16::kernel
