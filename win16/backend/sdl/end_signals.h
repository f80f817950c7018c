// SIGTERM, SIGINT and SIGHUP end the task through its normal tear-down:
// the handler only writes the signal's number into a pipe, which the
// backend's wait watches and turns into an EndRequest.
#pragma once

#include <optional>
#include <string>

namespace win16::sdl {

// Installs the handlers (once; later calls do nothing).
void InstallEndSignals();

// The pipe's read end, or -1 before InstallEndSignals.
int EndSignalFd();

// The name of a signal that arrived since the last call, if any.
std::optional<std::string> TakeEndSignal();

}  // namespace win16::sdl
