// korvane: the saver module on the desktop backend, argv as its command line.
// The host answers its own options first (host_options.h): --help,
// --version and --watch never reach the module, and a saver daemon's hack
// options choose where the module's screen is shown.
#include <cstdio>
#include <cstdlib>

#include "app/host_options.h"
#include "app/watch/watcher.h"
#include "settings/settings_store.h"
#include "win16/backend/desktop/desktop_start.h"

namespace korvane {
const win16::ModuleImage& ModuleImage();
}

namespace {

// The exit statuses beyond WinMain's own 0 and 1.
constexpr int kExitNoDisplay = 2;         // none to be had, or it went away; no such window; a line it cannot use
constexpr int kExitPlatformFailure = 3;   // the platform could not do its part
// WinMain's own for a locked saver the session closed (shell/saver_shell.h).
constexpr int kSaverEndedLocked = 4;

// How long the start (display, instance lock, first window) may take before
// the program gives up on whatever it waits for.
constexpr unsigned kStartLimitSeconds = 15;

// A hack ended by its daemon's signal ended as asked: the lock was never its.
int HackStatus(int winMain) { return winMain == kSaverEndedLocked ? EXIT_SUCCESS : winMain; }

}  // namespace

int main(int argc, char** argv) {
    const korvane::HostCommand command = korvane::ReadHostCommand(argc, argv, std::getenv("XSCREENSAVER_WINDOW"));
    switch (command.kind) {
        case korvane::HostCommand::Kind::Help:
            std::fputs(korvane::Usage(), stdout);
            return EXIT_SUCCESS;
        case korvane::HostCommand::Kind::Version:
            std::printf("korvane %s\n", KORVANE_VERSION);
            return EXIT_SUCCESS;
        case korvane::HostCommand::Kind::Wrong:
            std::fprintf(stderr, "korvane: %s (korvane --help tells the forms)\n", command.error.c_str());
            return kExitNoDisplay;
        case korvane::HostCommand::Kind::Watch:
            return korvane::watch::RunWatcher(
                "korvane", {.ended = EXIT_SUCCESS, .noDisplay = kExitNoDisplay, .failure = kExitPlatformFailure});
        case korvane::HostCommand::Kind::Module:
            break;
    }
    const win16::native::DesktopProgram program{
        .name = "korvane",
        .module = &korvane::ModuleImage(),
        .statuses = {.asked = 0, .noDisplay = kExitNoDisplay, .platformFailure = kExitPlatformFailure},
        .startLimitSeconds = kStartLimitSeconds,
        // As the module read it from its settings before its saver came up.
        .guardsWithPassword = [] { return pwProtected != 0; },
        .output = command.output,
        .finalStatus = command.output.Hack() ? HackStatus : nullptr,
    };
    return win16::native::RunOnDesktop(program, static_cast<int>(command.moduleArgs.size()),
                                       command.moduleArgs.data());
}
