// What the host program answers itself, before any module runs: its usage
// and its version, the watcher of the X server's screen saver, and the
// options a saver daemon starts its hacks with (-root, -window-id ID,
// $XSCREENSAVER_WINDOW) and -no-sound. Every other command line reaches the
// module as it is.
#pragma once

#include <string>
#include <vector>

#include "win16/backend/native/desktop_output.h"

namespace korvane {

struct HostCommand {
    enum class Kind {
        Module,    // run the module with `moduleArgs` as its command line
        Help,      // the usage, on stdout
        Version,   // "korvane VERSION"
        Watch,     // the watcher
        Wrong,     // a command line the host cannot use: `error` says why
    };
    Kind kind = Kind::Module;
    win16::native::DesktopOutput output;
    // argv[0] and the words of the module's command line.
    std::vector<const char*> moduleArgs;
    std::string error;
};

// Reads argv; `xscreensaverWindow` is $XSCREENSAVER_WINDOW (null when
// unset).
HostCommand ReadHostCommand(int argc, char** argv, const char* xscreensaverWindow);

// The usage text, for --help.
const char* Usage();

}  // namespace korvane
