#include "win16/backend/native/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "win16/backend/native/process_end.h"

namespace win16::native {
namespace {

// How long the tear-down after an end signal may take.
constexpr unsigned kTearDownSeconds = 5;

int pipeFds[2] = {-1, -1};
volatile sig_atomic_t startingUp = 1;
unsigned startLimit = 0;
const char* startStep = "the start";
// The line printed should the start take too long: written into the buffer
// the handler is not reading, then switched to.
char startMessages[2][160];
const char* volatile startMessage = "the start did not finish";

void OnEndSignal(int signal) {
    if (startingUp) EndAtOnce(EndReason::Asked, nullptr);
    int saved = errno;
    char number = static_cast<char>(signal);
    (void)!write(pipeFds[1], &number, 1);   // a full pipe already holds a request
    if (signal != SIGHUP) alarm(kTearDownSeconds);
    errno = saved;
}

void OnAlarm(int) {
    if (startingUp) EndAtOnce(EndReason::PlatformFailure, startMessage);
    // Not 0: whoever started the program can tell that it did not end well.
    EndAtOnce(EndReason::PlatformFailure, "the tear-down did not finish; ended at once");
}

const char* NameOf(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "signal";
    }
}

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallEndSignals(const char* program) {
    if (pipeFds[0] >= 0) return;
    NameProgram(program);
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) pipeFds[0] = pipeFds[1] = -1;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) Handle(signal, OnEndSignal);
    Handle(SIGALRM, OnAlarm);
    // A write to a display or sound server that went away is an error to
    // handle, not a reason to die.
    signal(SIGPIPE, SIG_IGN);
}

void WatchStartUp(unsigned seconds) {
    startLimit = seconds;
    StartStep(startStep);
    if (startingUp) alarm(seconds);
}

void StartStep(const char* step) {
    if (!startingUp) return;
    // Formatted here, outside the handler, so that the handler only writes.
    startStep = step;
    char* spare = startMessage == startMessages[0] ? startMessages[1] : startMessages[0];
    std::snprintf(spare, sizeof startMessages[0], "the start did not finish within %u s (waiting for %s)", startLimit,
                  step);
    startMessage = spare;
}

void StartUpFinished() {
    if (!startingUp) return;
    if (startLimit) alarm(0);
    startingUp = 0;
}

int EndSignalFd() { return pipeFds[0]; }

std::optional<EndRequest> TakeEndSignal() {
    if (pipeFds[0] < 0) return std::nullopt;
    char number = 0;
    if (read(pipeFds[0], &number, 1) != 1) return std::nullopt;
    int signal = static_cast<unsigned char>(number);
    return EndRequest{NameOf(signal), signal == SIGHUP ? EndRequest::Kind::SessionEnds : EndRequest::Kind::ProgramEnds};
}

}  // namespace win16::native
