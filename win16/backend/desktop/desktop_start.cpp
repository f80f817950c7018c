#include "win16/backend/desktop/desktop_start.h"

#include <cstdio>
#include <exception>
#include <string>

#include "win16/backend/desktop/desktop_backend.h"
#include "win16/backend/native/end_signals.h"

namespace win16::native {

int RunOnDesktop(const DesktopProgram& program, int argc, const char* const* argv) {
    // First of all: a signal at any moment ends the program cleanly.
    SetEndStatuses(program.statuses);
    InstallEndSignals(program.name);
    WatchStartUp(program.startLimitSeconds);
    std::string line = JoinCommandLine(argc, argv);
    std::string whyNot;
    auto backend = DesktopBackend::Open(program.name, whyNot, program.output);
    if (!backend) {
        std::fprintf(stderr, "%s: no display: %s\n", program.name, whyNot.c_str());
        return program.statuses.noDisplay;
    }
    backend->WhenUnguarded(program.guardsWithPassword);
    int code = program.statuses.platformFailure;
    bool ran = false;
    try {
        Initialise(*backend, *program.module);
        code = RunWinMain(line);
        if (program.finalStatus) code = program.finalStatus(code);
        ran = true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program.name, e.what());
    }
    // The screen goes back to the user as soon as the task is over; only
    // then is the task's state put away.
    backend->GiveScreenBack();
    if (ran) Shutdown();
    return DesktopBackend::End(std::move(backend), code);
}

}  // namespace win16::native
