// Placeholder lifecycle until USER lands.
#include "win16/user/user.h"

namespace win16::user {
void Initialise() {}
void Shutdown() {}
void Account(Accounting&) {}
}  // namespace win16::user
