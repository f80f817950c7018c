// Test support: a stand-in for the pen extensions. Once installed,
// GetSystemMetrics(SM_PENWINDOWS) returns its module handle and
// GetProcAddress(that handle, "RegisterPenApp") an entry that records calls.
#pragma once

#include <utility>
#include <vector>

namespace win16::headless {

void InstallPenStandIn();
void RemovePenStandIn();
// (wFlags, fRegister) of every RegisterPenApp call, in order.
std::vector<std::pair<unsigned, int>> PenStandInCalls();

}  // namespace win16::headless
