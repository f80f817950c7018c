// SIGTERM and SIGINT end the process cleanly at any moment; SIGHUP, the
// session ending, asks the task first.
//
// While the program starts (before its first wait for input) nothing is on
// the screen that needs taking down, and it may be blocked in a call it does
// not control (a lock, a library's start): any of the three ends the process
// at once, as asked (EndReason::Asked). Afterwards the handler only writes the signal's
// number into a pipe, which the backend's wait watches and turns into an
// EndRequest: the program is asked to end (SIGTERM, SIGINT), or the session
// ends (SIGHUP), which the task's windows may refuse. A program asked to end
// goes through its normal tear-down; should that not finish within a few
// seconds (a display that stopped answering), the process ends at once all
// the same, for a platform failure. A hang-up sets no such limit:
// the task may go on.
//
// Start-up itself is bounded too: once watched, a start that has not reached
// its first wait within the limit ends the process with a line naming the
// step it was waiting in, for a platform failure. The statuses are the
// program's (process_end.h).
#pragma once

#include <optional>

#include "win16/input.h"

namespace win16::native {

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

// The request of a signal that arrived since the last call (its reason the
// signal's name), if any.
std::optional<EndRequest> TakeEndSignal();

}  // namespace win16::native
