// The environment SDL's video start sees, where what it would do with the
// user's own costs the saver more than it gives. While one of these lives:
//
// - The session and system message buses' addresses name a transport that
//   does not exist. SDL opens both buses as its video starts and waits
//   without limit for their first answer: a bus that accepts and never
//   answers would hold the start up for ever. SDL uses them for input
//   methods and for inhibiting screen savers, neither of which a screen saver
//   wants (an input method's window over a protected screen is a way around
//   it), and it does not try again once a bus has failed.
//
// - The locale is "C". SDL opens Xlib's input method in the locale the
//   environment names, and Xlib's built-in method reads that locale's whole
//   table of compose sequences as it opens: in a UTF-8 locale, half a
//   megabyte of text, 16 ms of the start's CPU, before the first window can
//   be made. The "C" locale's table holds the Latin-1 sequences (dead keys
//   and the compose key making accented letters), which is every composed
//   character Windows-1252 text can take but a handful of punctuation marks
//   and the euro sign (a key that carries them still types them). Typed text
//   still arrives as UTF-8; a compose file of the user's own (XCOMPOSEFILE,
//   ~/.XCompose) is read as before.
//
// Everything is put back as it was afterwards: programs the saver starts
// see the user's environment.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace win16::native {

class VideoStartEnvironment {
public:
    VideoStartEnvironment() {
        for (Saved& s : saved_) {
            if (const char* v = std::getenv(s.name)) s.value = v;
            setenv(s.name, s.during, 1);
        }
    }
    ~VideoStartEnvironment() {
        for (const Saved& s : saved_) {
            if (s.value)
                setenv(s.name, s.value->c_str(), 1);
            else
                unsetenv(s.name);
        }
    }
    VideoStartEnvironment(const VideoStartEnvironment&) = delete;
    VideoStartEnvironment& operator=(const VideoStartEnvironment&) = delete;

private:
    struct Saved {
        const char* name;
        const char* during;
        std::optional<std::string> value;
    };
    Saved saved_[3] = {{"DBUS_SESSION_BUS_ADDRESS", "disabled:", {}},
                       {"DBUS_SYSTEM_BUS_ADDRESS", "disabled:", {}},
                       {"LC_ALL", "C", {}}};
};

}  // namespace win16::native
