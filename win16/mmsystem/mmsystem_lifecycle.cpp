// Placeholder lifecycle until MMSYSTEM lands.
#include "win16/mmsystem/mmsystem.h"

namespace win16::mmsystem {
void Initialise() {}
void Shutdown() {}
void Account(Accounting&) {}
}  // namespace win16::mmsystem
