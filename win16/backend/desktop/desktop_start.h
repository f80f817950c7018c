// One start-up for every program on the desktop backend: the end signals
// first of all, the start bounded, the display opened, the module's WinMain
// run, the screen given back the moment the task is over, and only then the
// task's state (its instance lock among it) put away.
#pragma once

#include "win16/backend/native/desktop_output.h"
#include "win16/backend/native/process_end.h"
#include "win16/platform.h"

namespace win16::native {

// What a program says of itself.
struct DesktopProgram {
    const char* name = "win16";   // names its windows and starts every line printed
    const ModuleImage* module = nullptr;
    EndStatuses statuses;
    // How long the start (display, instance lock, first window) may take
    // before the program gives up on whatever it waits for; 0, as long as
    // it takes.
    unsigned startLimitSeconds = 0;
    // Whether the module, as a saver, asks for a password before it ends.
    // On a display whose session a client cannot lock (Wayland), such a
    // saver would guard nothing: it ends as it comes up, saying so, with
    // the platform-failure status. Null: it never does.
    bool (*guardsWithPassword)() = nullptr;
    // Where the screen is shown, and whether it is heard.
    DesktopOutput output{};
    // What WinMain's status becomes as the process's, when the program says
    // (null: it stays).
    int (*finalStatus)(int winMainStatus) = nullptr;
};

// Runs `program`'s module with argv[1..] as its command line; returns the
// status the process is to end with (or ends it at once, see
// DesktopBackend::End). With no display it says why on stderr and returns
// the no-display status; should the platform fail, the platform-failure one.
int RunOnDesktop(const DesktopProgram& program, int argc, const char* const* argv);

}  // namespace win16::native
