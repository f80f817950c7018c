// Ending the process at once, from wherever the reason is found: a signal
// handler, Xlib's error handler deep inside a request, a window that cannot
// be made. One line on stderr, then _exit: the kernel closes the display
// connection and releases the instance lock with the process.
//
// The backend says why; which status each reason ends the process with is
// the program's, given once as it starts (desktop_start.h).
#pragma once

#include <cstdint>
#include <cstdlib>

namespace win16::native {

// Why the backend ends the process.
enum class EndReason : uint8_t {
    Asked,             // a signal asked it to end before anything was shown
    NoDisplay,         // none to be had, or it went away
    PlatformFailure,   // the platform could not do its part
};

// The status the process ends with for each reason.
struct EndStatuses {
    int asked = EXIT_SUCCESS;
    int noDisplay = EXIT_FAILURE;
    int platformFailure = EXIT_FAILURE;
    int For(EndReason reason) const;
};

// The name that starts every line printed (kept in a buffer of its own).
void NameProgram(const char* program);

// The program's statuses; until it gives them, a signal ends the process
// with EXIT_SUCCESS and any other reason with EXIT_FAILURE.
void SetEndStatuses(const EndStatuses& statuses);
const EndStatuses& CurrentEndStatuses();

// Where those lines go: stderr, or while stderr is silenced, the descriptor
// that still leads to it.
void MessagesTo(int fd);

// Prints "<program>: <message>" (when `message` is not null) and ends the
// process with the status of `reason`. Safe inside a signal handler.
[[noreturn]] void EndAtOnce(EndReason reason, const char* message);

// Ends the process with `status` once the program has done all it must
// (the screen given back, its files and locks put away), leaving the rest
// to the kernel: what stdio holds is written first, and a sanitizer build
// still checks for leaks.
[[noreturn]] void EndWithoutTearDown(int status);

}  // namespace win16::native
