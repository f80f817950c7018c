// Where a program on the desktop shows its screen: in windows of its own
// (the saver's full-screen cover, a dialog's windows), or, as a hack of
// another saver's, drawn into a window someone else made (the root, or a
// window given by its id), at that window's size, with nothing grabbed and
// no input taken. And whether the platform's sound is heard at all.
#pragma once

#include <cstdint>

namespace win16::native {

struct DesktopOutput {
    enum class Target : uint8_t {
        OwnWindows,   // the windows the backend makes
        Root,         // the default screen's root window
        Window,       // the window `window` names
    };
    Target target = Target::OwnWindows;
    unsigned long window = 0;   // the X window, for Target::Window
    bool silent = false;        // the platform's audio never opens for this run

    bool Hack() const { return target != Target::OwnWindows; }
};

}  // namespace win16::native
