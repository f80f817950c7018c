#include "app/watch/saver_child.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace korvane::watch {

std::string SaverChild::End::Describe() const {
    if (how == How::Exited) return "ended with status " + std::to_string(code);
    const char* name = sigabbrev_np(code);
    return std::string("died by signal ") + std::to_string(code) + (name ? std::string(" (SIG") + name + ")" : "");
}

bool SaverChild::Start(std::string& whyNot) {
    pid_t pid = fork();
    if (pid < 0) {
        whyNot = std::string("cannot make a process: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        // A saver daemon's window is not the watcher's saver's: it covers
        // the screen itself.
        unsetenv("XSCREENSAVER_WINDOW");
        // The saver is this very program, whatever it was started as.
        char* const argv[] = {const_cast<char*>("korvane"), const_cast<char*>("/s"), nullptr};
        execv("/proc/self/exe", argv);
        _exit(127);
    }
    pid_ = pid;
    return true;
}

std::optional<SaverChild::End> SaverChild::Reap() {
    if (pid_ <= 0) return std::nullopt;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
    pid_ = -1;
    if (WIFSIGNALED(status)) return End{End::How::Killed, WTERMSIG(status)};
    return End{End::How::Exited, WEXITSTATUS(status)};
}

void SaverChild::Signal(int signal) const {
    if (pid_ > 0) kill(pid_, signal);
}

}  // namespace korvane::watch
