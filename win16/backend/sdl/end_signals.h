// SIGTERM, SIGINT and SIGHUP end the process cleanly at any moment.
//
// While the program starts (before its first wait for input) nothing is on
// the screen that needs taking down, and it may be blocked in a call it does
// not control (a lock, a library's start): the signal ends the process at
// once with status 0. Afterwards the handler only writes the signal's number
// into a pipe, which the backend's wait watches and turns into an
// EndRequest, so the task ends through its normal tear-down; should that
// tear-down not finish within a few seconds (a display that stopped
// answering), the process ends at once all the same.
//
// Start-up itself is bounded too: once watched, a start that has not reached
// its first wait within the limit ends the process with a line naming the
// step it was waiting in, and the platform-failure status.
#pragma once

#include <optional>
#include <string>

namespace win16::sdl {

// Installs the handlers (once; later calls do nothing) and names the program
// for what is printed. No SA_RESTART: a blocking call returns EINTR.
void InstallEndSignals(const char* program);

// Bounds the start to `seconds`.
void WatchStartUp(unsigned seconds);

// What the start is doing now, for the line printed should it take too long.
// `step` must be a string literal.
void StartStep(const char* step);

// The start is over: the task waits for input, and watches the pipe.
void StartUpFinished();

// The pipe's read end, or -1 before InstallEndSignals.
int EndSignalFd();

// The name of a signal that arrived since the last call, if any.
std::optional<std::string> TakeEndSignal();

}  // namespace win16::sdl
