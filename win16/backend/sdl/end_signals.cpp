/*
 * Carries end signals from the handler to ordinary code through a pipe: the handler writes the
 * signal's number as one byte, and TakeEndSignal reads one byte and gives its name.
 */
#include "win16/backend/sdl/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace win16::sdl {
namespace {

int pipeFds[2] = {-1, -1};

void OnEndSignal(int signal) {
    // The handler may interrupt code about to read errno, which write can change.
    int saved = errno;
    char number = static_cast<char>(signal);
    (void)!write(pipeFds[1], &number, 1);   // a full pipe already holds a request
    errno = saved;
}

const char* NameOf(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "signal";
    }
}

}  // namespace

void InstallEndSignals() {
    if (pipeFds[0] >= 0) return;
    // Non-blocking at both ends: the handler can't hang on a full pipe, nor TakeEndSignal on an
    // empty one.
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int EndSignalFd() { return pipeFds[0]; }

std::optional<std::string> TakeEndSignal() {
    if (pipeFds[0] < 0) return std::nullopt;
    char number = 0;
    if (read(pipeFds[0], &number, 1) != 1) return std::nullopt;
    return std::string(NameOf(static_cast<unsigned char>(number)));
}

}  // namespace win16::sdl
