#include "app/host_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace korvane {
namespace {

// The module's own words for its saver mode (shell/win_main.cpp reads the
// same): the only command line a window handed by a saver daemon is used with.
bool SaverModeLine(const std::vector<const char*>& words) {
    if (words.size() != 2) return false;
    for (const char* word : {"/s", "-s", "s"})
        if (strcasecmp(words[1], word) == 0) return true;
    return false;
}

// An X window id, decimal or 0x hexadecimal, nothing after it; 0 when not.
unsigned long WindowId(const char* text) {
    if (!text || !*text || *text == '-' || *text == '+') return 0;
    errno = 0;
    char* end = nullptr;
    unsigned long id = std::strtoul(text, &end, 0);
    if (errno || *end || id > 0x1FFFFFFFul) return 0;   // X ids have 29 bits
    return id;
}

HostCommand Wrong(std::string why) {
    HostCommand c;
    c.kind = HostCommand::Kind::Wrong;
    c.error = std::move(why);
    return c;
}

}  // namespace

const char* Usage() {
    return "usage: korvane [/s | /c | COMMAND LINE]         the screen saver, as its module reads the line:\n"
           "                                                 /s runs it, /c (or nothing) opens its settings\n"
           "       korvane -root | -window-id ID [/s]        draw the saver's screen into the root or window ID\n"
           "                                                 (decimal or 0x hex), as a saver daemon's hack;\n"
           "                                                 $XSCREENSAVER_WINDOW with /s does the same\n"
           "       korvane -no-sound ...                     the same, without the sound\n"
           "       korvane --watch                           run the saver whenever the X server's screen saver\n"
           "                                                 starts (xset s SECONDS), until SIGTERM or SIGINT\n"
           "       korvane --help | --version\n"
           "exit statuses: 0 ended; 1 the settings dialog ran; 2 no display, or no such window;\n"
           "               3 the platform failed; 4 a locked saver ended by a signal\n";
}

HostCommand ReadHostCommand(int argc, char** argv, const char* xscreensaverWindow) {
    std::vector<const char*> words(argv, argv + argc);
    if (words.size() >= 2) {
        const std::string first = words[1];
        if (first == "--help" || first == "--version" || first == "--watch") {
            if (words.size() > 2) return Wrong(first + " takes nothing after it");
            HostCommand c;
            c.kind = first == "--help" ? HostCommand::Kind::Help
                     : first == "--version" ? HostCommand::Kind::Version
                                            : HostCommand::Kind::Watch;
            return c;
        }
    }
    // The host's own options come first, in any order; the rest is the
    // module's.
    HostCommand c;
    bool root = false;
    unsigned long window = 0;
    size_t at = 1;
    for (; at < words.size(); ++at) {
        // With one dash or two: a saver daemon may pass its hacks either.
        const char* word = words[at];
        if (word[0] == '-' && word[1] == '-') ++word;
        if (std::strcmp(word, "-root") == 0) {
            root = true;
        } else if (std::strcmp(word, "-no-sound") == 0) {
            c.output.silent = true;
        } else if (std::strcmp(word, "-window-id") == 0) {
            if (at + 1 >= words.size()) return Wrong("-window-id needs a window id");
            window = WindowId(words[++at]);
            if (!window) return Wrong(std::string("-window-id: \"") + words[at] + "\" is not a window id");
        } else {
            break;
        }
    }
    c.moduleArgs.push_back(words[0]);
    c.moduleArgs.insert(c.moduleArgs.end(), words.begin() + static_cast<std::ptrdiff_t>(at), words.end());
    const bool hackOption = root || window;
    if (hackOption && c.moduleArgs.size() == 1) c.moduleArgs.push_back("/s");
    if (hackOption && !SaverModeLine(c.moduleArgs))
        return Wrong("-root and -window-id draw the saver's screen: they take no command line but /s");
    // A daemon names its window in the environment and starts the saver
    // with -root or its saver-mode line; an id given on the line comes first.
    if (!window && xscreensaverWindow && (root || SaverModeLine(c.moduleArgs))) {
        window = WindowId(xscreensaverWindow);
        if (!window)
            return Wrong(std::string("XSCREENSAVER_WINDOW: \"") + xscreensaverWindow + "\" is not a window id");
    }
    using Target = win16::native::DesktopOutput::Target;
    c.output.target = window ? Target::Window : root ? Target::Root : Target::OwnWindows;
    c.output.window = window;
    return c;
}

}  // namespace korvane
