// The saver the watcher runs: this same program (/proc/self/exe) in saver
// mode, as `korvane /s` would start it, in a process of its own.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace korvane::watch {

class SaverChild {
public:
    // How a saver's run ended.
    struct End {
        enum class How { Exited, Killed } how = How::Exited;
        int code = 0;   // the exit status, or the signal's number
        std::string Describe() const;
    };

    // Starts the saver; false (and `whyNot`) when no process could be made.
    // Whether the program itself could be run shows as its end (127).
    bool Start(std::string& whyNot);
    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // The end of a saver that ended, once; nothing while it runs.
    std::optional<End> Reap();
    void Signal(int signal) const;

private:
    pid_t pid_ = -1;
};

}  // namespace korvane::watch
