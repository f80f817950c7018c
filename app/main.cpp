// korvane: argv → command line, the SDL backend, WinMain, exit with its code.
#include <cstdio>
#include <exception>

#include "win16/backend/desktop/end_signals.h"
#include "win16/backend/desktop/process_end.h"
#include "win16/backend/desktop/desktop_backend.h"
#include "win16/platform.h"

namespace korvane {
const win16::ModuleImage& ModuleImage();
}

namespace {

// How long the start (display, instance lock, first window) may take before
// the program gives up on whatever it waits for.
constexpr unsigned kStartLimitSeconds = 15;

}  // namespace

int main(int argc, char** argv) {
    // First of all: a signal at any moment ends the program cleanly.
    win16::native::InstallEndSignals("korvane");
    win16::native::WatchStartUp(kStartLimitSeconds);
    std::string line = win16::JoinCommandLine(argc, argv);
    std::string whyNot;
    auto backend = win16::native::DesktopBackend::Open("korvane", whyNot);
    if (!backend) {
        std::fprintf(stderr, "korvane: no display: %s\n", whyNot.c_str());
        return win16::native::kExitNoDisplay;
    }
    int code = win16::native::kExitPlatformFailure;
    bool ran = false;
    try {
        win16::Initialise(*backend, korvane::ModuleImage());
        code = win16::RunWinMain(line);
        ran = true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane: %s\n", e.what());
    }
    // The screen goes back to the user as soon as the task is over; only
    // then is the task's state (its instance lock among it) put away.
    backend->GiveScreenBack();
    if (ran) win16::Shutdown();
    return win16::native::DesktopBackend::End(std::move(backend), code);
}
