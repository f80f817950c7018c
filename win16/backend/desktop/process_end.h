// Ending the process at once, from wherever the reason is found: a signal
// handler, Xlib's error handler deep inside a request, a window that cannot
// be made. One line on stderr, then _exit: the kernel closes the display
// connection and releases the instance lock with the process.
#pragma once

namespace win16::native {

// The exit statuses of the executable beyond WinMain's own 0 and 1.
inline constexpr int kExitNoDisplay = 2;         // none to be had, or it went away
inline constexpr int kExitPlatformFailure = 3;   // the platform could not do its part

// The name that starts every line printed (kept in a buffer of its own).
void NameProgram(const char* program);

// Where those lines go: stderr, or while stderr is silenced, the descriptor
// that still leads to it.
void MessagesTo(int fd);

// Prints "<program>: <message>" (when `message` is not null) and ends the
// process with `status`. Safe inside a signal handler.
[[noreturn]] void EndAtOnce(int status, const char* message);

// Ends the process with `status` once the program has done all it must
// (the screen given back, its files and locks put away), leaving the rest
// to the kernel: what stdio holds is written first, and a sanitizer build
// still checks for leaks.
[[noreturn]] void EndWithoutTearDown(int status);

}  // namespace win16::native
