// SDL opens the session and system message buses as its video starts, and
// waits without limit for their first answer: a bus that accepts and never
// answers would hold the start up for ever. SDL uses them for input methods
// and for inhibiting screen savers, neither of which a screen saver wants (an
// input method's window over a protected screen is a way around it), and it
// does not try again once a bus has failed. While one of these lives, the
// buses' addresses name a transport that does not exist, so that SDL's
// attempt fails at once; the environment is put back as it was afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace win16::sdl {

class BusesOff {
public:
    BusesOff() {
        for (Saved& s : saved_) {
            if (const char* v = std::getenv(s.name)) s.value = v;
            setenv(s.name, "disabled:", 1);
        }
    }
    ~BusesOff() {
        for (const Saved& s : saved_) {
            if (s.value)
                setenv(s.name, s.value->c_str(), 1);
            else
                unsetenv(s.name);
        }
    }
    BusesOff(const BusesOff&) = delete;
    BusesOff& operator=(const BusesOff&) = delete;

private:
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    Saved saved_[2] = {{"DBUS_SESSION_BUS_ADDRESS", {}}, {"DBUS_SYSTEM_BUS_ADDRESS", {}}};
};

}  // namespace win16::sdl
