// MessageBeep makes no sound: the task's one voice of audio belongs to its
// own sounds, and a beep mixed over them would cut them off. The request is
// still asked of the backend under the name "MessageBeep", where the
// headless one counts it, so that a test sees a refused key beep.
#include <string>

#include "win16/core/core.h"
#include "windows.h"

extern "C" void WINAPI MessageBeep(UINT uAlert) { win16::core::Fails("MessageBeep", std::to_string(uAlert)); }
