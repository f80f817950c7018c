// The running module: its handles, its definition and its exports.
#pragma once

#include "win16/platform.h"

namespace win16::kernel::module {

// Parses the definition, makes the module and instance handles and
// registers the instance (which tells whether a previous one runs).
void Start(const ModuleImage& image);
void Stop();

}  // namespace win16::kernel::module
