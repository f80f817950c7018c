// The pen extensions: absent unless a pen module is installed (a test
// installs the headless stand-in).
#pragma once

#include "win16/pen_module.h"
#include "windows.h"

namespace win16::pen {

// The pen module's handle, 0 when the extensions are absent.
HMODULE ModuleHandle();

// An entry of the pen module by name (without regard to case), null when
// there is none or no pen module.
FARPROC ProcAddress(LPCSTR name);

// The platform is going down: its handle space goes with it, the
// installation stays.
void ForgetHandle();

}  // namespace win16::pen
