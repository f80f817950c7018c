// korvane: the saver module on the desktop backend, argv as its command line.
#include "settings/settings_store.h"
#include "win16/backend/desktop/desktop_start.h"

namespace korvane {
const win16::ModuleImage& ModuleImage();
}

namespace {

// The exit statuses beyond WinMain's own 0 and 1.
constexpr int kExitNoDisplay = 2;         // none to be had, or it went away
constexpr int kExitPlatformFailure = 3;   // the platform could not do its part

// How long the start (display, instance lock, first window) may take before
// the program gives up on whatever it waits for.
constexpr unsigned kStartLimitSeconds = 15;

}  // namespace

int main(int argc, char** argv) {
    const win16::native::DesktopProgram program{
        .name = "korvane",
        .module = &korvane::ModuleImage(),
        .statuses = {.asked = 0, .noDisplay = kExitNoDisplay, .platformFailure = kExitPlatformFailure},
        .startLimitSeconds = kStartLimitSeconds,
        // As the module read it from its settings before its saver came up.
        .guardsWithPassword = [] { return pwProtected != 0; },
    };
    return win16::native::RunOnDesktop(program, argc, argv);
}
