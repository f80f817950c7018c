// Placeholder lifecycle until GDI lands.
#include "win16/gdi/gdi.h"

namespace win16::gdi {
void Initialise(ISize) {}
void Shutdown() {}
void Account(Accounting&) {}
}  // namespace win16::gdi
