#include "app/watch/watcher.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <string>

#include "app/watch/cover.h"
#include "app/watch/saver_child.h"

namespace korvane::watch {
namespace {

// A saver that dies before its window was up is started again only after a
// pause, which doubles each time up to the longest: a saver that cannot run
// is never restarted in a loop.
constexpr uint64_t kFirstPauseMs = 1000;
constexpr uint64_t kLongestPauseMs = 60000;
// While the cover waits for the grabs another client holds for a moment:
// tried again this often in the first second, then more slowly.
constexpr uint64_t kEagerGrabMs = 5;
constexpr uint64_t kGrabMs = 100;
constexpr uint64_t kEagerGrabWindowMs = 1000;
// How long the saver has to end once asked, when the watcher ends.
constexpr uint64_t kSaverEndMs = 5000;

// The one selection a watcher holds on its display.
constexpr const char* kWatcherSelection = "_KORVANE_WATCHER";

int signalPipe[2] = {-1, -1};
pid_t saverPid = -1;   // for the handler of a lost display
const char* programName = "korvane";
int noDisplayStatus = 2;

void OnSignal(int signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    if (write(signalPipe[1], &byte, 1) < 0) {
        // A full pipe already holds a wake-up.
    }
    errno = saved;
}

int OnIoError(Display*) {
    if (saverPid > 0) kill(saverPid, SIGTERM);
    dprintf(STDERR_FILENO, "%s: --watch: display connection lost\n", programName);
    _exit(noDisplayStatus);
}

// A window that went between an event and a question about it.
int OnProtocolError(Display*, XErrorEvent*) { return 0; }

uint64_t NowMs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

class Watcher {
public:
    Watcher(Display* display, const char* program, const WatchStatuses& statuses, int screenSaverEvent)
        : d_(display), program_(program), statuses_(statuses), event_(screenSaverEvent), cover_(display) {}

    // False when another watcher has the display.
    bool TakeDisplay();
    int Run();

private:
    enum class State {
        Idle,       // waiting for the server's saver
        Covering,   // the cover on top holding the input; a saver starting, or to be started
        Saving,     // a saver's window up over the cover, the input the saver's
        Waiting,    // a saver that could not start, tried again later; the screen the user's
    };

    void Say(const std::string& what) const { std::fprintf(stderr, "%s: --watch: %s\n", program_, what.c_str()); }
    void Enter(State state);
    void Activate();
    void StartSaver();
    void GiveBack();
    void OnEvent(XEvent& event);
    void OnStructure(const XEvent& event);
    void OnSaverEnded(const SaverChild::End& end);
    void OnSignals();
    void RunTimers(uint64_t now);
    int Timeout(uint64_t now) const;
    void TryGrab(uint64_t now);
    bool SaverWindow(Window window) const;
    void WatchRoots(bool watch);

    Display* d_;
    const char* program_;
    WatchStatuses statuses_;
    int event_;
    Cover cover_;
    SaverChild saver_;
    State state_ = State::Idle;
    bool serverSaverOn_ = false;
    bool locked_ = false;   // the last saver died by a signal: the screen stays covered
    std::set<Window> saverWindows_;
    uint64_t startedMs_ = 0;
    bool showed_ = false;   // the saver now running had its window up
    uint64_t pauseMs_ = kFirstPauseMs;
    std::optional<uint64_t> restartAt_;
    uint64_t coveringSince_ = 0, lastGrabTry_ = 0;
    bool ending_ = false;
    std::optional<uint64_t> endBy_;
    std::optional<int> finished_;
};

bool Watcher::TakeDisplay() {
    Atom selection = XInternAtom(d_, kWatcherSelection, False);
    if (XGetSelectionOwner(d_, selection) != None) return false;
    XSetSelectionOwner(d_, selection, cover_.Anchor(), CurrentTime);
    // Two watchers starting at once: the server's order decides, and the
    // one that lost hears of it now (or later, as a SelectionClear).
    return XGetSelectionOwner(d_, selection) == cover_.Anchor();
}

void Watcher::WatchRoots(bool watch) {
    // Others' windows are watched only while the cover is up: idle, the
    // desktop's comings and goings wake nothing.
    for (int screen = 0; screen < ScreenCount(d_); ++screen)
        XSelectInput(d_, RootWindow(d_, screen), watch ? SubstructureNotifyMask | StructureNotifyMask : NoEventMask);
}

void Watcher::Enter(State state) {
    const bool covered = state == State::Covering || state == State::Saving;
    const bool wasCovered = state_ == State::Covering || state_ == State::Saving;
    if (covered != wasCovered) WatchRoots(covered);
    state_ = state;
    if (state == State::Covering) {
        coveringSince_ = NowMs();
        cover_.Raise();
        TryGrab(coveringSince_);
    }
}

void Watcher::TryGrab(uint64_t now) {
    lastGrabTry_ = now;
    cover_.Grab();
}

void Watcher::Activate() {
    // The cover first, mapped and holding the input, then the saver over it.
    cover_.Show();
    Enter(State::Covering);
    StartSaver();
}

void Watcher::StartSaver() {
    restartAt_.reset();
    saverWindows_.clear();
    showed_ = false;
    std::string whyNot;
    startedMs_ = NowMs();
    if (saver_.Start(whyNot)) {
        saverPid = saver_.Pid();
        return;
    }
    Say("the saver cannot be started: " + whyNot + "; trying again in " + std::to_string(pauseMs_ / 1000) + " s");
    restartAt_ = NowMs() + pauseMs_;
    pauseMs_ = std::min(pauseMs_ * 2, kLongestPauseMs);
    if (!locked_) {
        cover_.Hide();
        Enter(State::Waiting);
    }
}

void Watcher::GiveBack() {
    restartAt_.reset();
    locked_ = false;
    cover_.Hide();
    Enter(State::Idle);
}

bool Watcher::SaverWindow(Window window) const {
    // The saver names its windows after the program; the window is named
    // before it is mapped.
    char* name = nullptr;
    if (!XFetchName(d_, window, &name) || !name) return false;
    const bool saver = std::strcmp(name, program_) == 0;
    XFree(name);
    return saver;
}

void Watcher::OnStructure(const XEvent& e) {
    if (state_ != State::Covering && state_ != State::Saving) return;
    switch (e.type) {
        case MapNotify: {
            const Window w = e.xmap.window;
            if (e.xmap.event == w || cover_.Ours(w)) return;
            if (saver_.Running() && e.xmap.override_redirect && SaverWindow(w)) {
                saverWindows_.insert(w);
                pauseMs_ = kFirstPauseMs;   // it did start
                showed_ = true;
                if (state_ == State::Covering) {
                    Enter(State::Saving);
                    cover_.HandOver(w);
                }
                return;
            }
            if (state_ == State::Covering) cover_.Raise();
            return;
        }
        case UnmapNotify:
        case DestroyNotify: {
            const Window w = e.type == UnmapNotify ? e.xunmap.window : e.xdestroywindow.window;
            if (!saverWindows_.erase(w) || !saverWindows_.empty() || state_ != State::Saving) return;
            // The saver's screen went: the cover is on top again and holds
            // the input until the saver's end is known, or a new saver is up.
            Enter(State::Covering);
            return;
        }
        case ConfigureNotify:
            // A root of a new size: the cover follows it.
            if (e.xconfigure.event == e.xconfigure.window) {
                cover_.Fit(e.xconfigure.window, e.xconfigure.width, e.xconfigure.height);
                return;
            }
            [[fallthrough]];
        case CirculateNotify:
        case ReparentNotify: {
            const Window w = e.type == ConfigureNotify   ? e.xconfigure.window
                             : e.type == CirculateNotify ? e.xcirculate.window
                                                         : e.xreparent.window;
            if (state_ == State::Covering && !cover_.Ours(w)) cover_.Raise();
            return;
        }
        default:
            return;
    }
}

void Watcher::OnSaverEnded(const SaverChild::End& end) {
    saverPid = -1;
    saverWindows_.clear();
    if (ending_) {
        finished_ = statuses_.ended;
        return;
    }
    const uint64_t now = NowMs();
    const bool quick = !showed_;
    const bool killed = end.how == SaverChild::End::How::Killed;
    // 4: a locked saver closed by a signal: someone's kill, not its user.
    if (killed || end.code == 4) {
        locked_ = true;
        if (state_ != State::Covering) Enter(State::Covering);
        if (!quick) {
            Say("the saver " + end.Describe() + ": started again");
            StartSaver();
            return;
        }
        Say("the saver " + end.Describe() + " before its window was up: started again in " +
            std::to_string(pauseMs_ / 1000) + " s, the screen covered meanwhile");
        restartAt_ = now + pauseMs_;
        pauseMs_ = std::min(pauseMs_ * 2, kLongestPauseMs);
        return;
    }
    if (end.code == 0 || end.code == 1) {
        GiveBack();
        return;
    }
    Say("the saver could not run (it " + end.Describe() + "): trying again in " + std::to_string(pauseMs_ / 1000) +
        " s");
    restartAt_ = now + pauseMs_;
    pauseMs_ = std::min(pauseMs_ * 2, kLongestPauseMs);
    if (!locked_) {
        cover_.Hide();
        Enter(State::Waiting);
    }
}

void Watcher::OnSignals() {
    unsigned char bytes[64];
    ssize_t n;
    while ((n = read(signalPipe[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            if (bytes[i] == SIGCHLD) continue;
            if (ending_) continue;
            ending_ = true;
            restartAt_.reset();
            if (!saver_.Running()) {
                finished_ = statuses_.ended;
            } else {
                saver_.Signal(SIGTERM);
                endBy_ = NowMs() + kSaverEndMs;
            }
        }
    }
    if (auto end = saver_.Reap()) OnSaverEnded(*end);
}

void Watcher::OnEvent(XEvent& e) {
    if (e.type == event_ + ScreenSaverNotify) {
        const auto& s = reinterpret_cast<const XScreenSaverNotifyEvent&>(e);
        if (s.state == ScreenSaverOn) {
            serverSaverOn_ = true;
            if (!ending_ && (state_ == State::Idle || state_ == State::Waiting)) Activate();
        } else if (s.state == ScreenSaverOff) {
            serverSaverOn_ = false;
            // A saver that could not start is not tried again for a screen
            // saver that is over; a covered screen stays as it is.
            if (state_ == State::Waiting) GiveBack();
        }
        return;
    }
    if (e.type == SelectionClear) {
        Say("another watcher took the display over");
        ending_ = true;
        if (saver_.Running()) {
            saver_.Signal(SIGTERM);
            endBy_ = NowMs() + kSaverEndMs;
        } else {
            finished_ = statuses_.failure;
        }
        statuses_.ended = statuses_.failure;
        return;
    }
    OnStructure(e);
}

void Watcher::RunTimers(uint64_t now) {
    if (endBy_ && now >= *endBy_ && saver_.Running()) {
        Say("the saver did not end when asked: killed");
        saver_.Signal(SIGKILL);
        endBy_.reset();
    }
    if (restartAt_ && now >= *restartAt_ && !ending_) {
        restartAt_.reset();
        if (state_ == State::Waiting) {
            if (serverSaverOn_) Activate();
        } else {
            StartSaver();
        }
    }
    if (state_ == State::Covering && !cover_.Held()) {
        const uint64_t every = now - coveringSince_ < kEagerGrabWindowMs ? kEagerGrabMs : kGrabMs;
        if (now >= lastGrabTry_ + every) TryGrab(now);
    }
}

int Watcher::Timeout(uint64_t now) const {
    std::optional<uint64_t> next;
    auto soonest = [&](uint64_t at) { next = next ? std::min(*next, at) : at; };
    if (endBy_) soonest(*endBy_);
    if (restartAt_) soonest(*restartAt_);
    if (state_ == State::Covering && !cover_.Held())
        soonest(lastGrabTry_ + (now - coveringSince_ < kEagerGrabWindowMs ? kEagerGrabMs : kGrabMs));
    if (!next) return -1;   // idle: only the connection or a signal wakes it
    return static_cast<int>(std::min<uint64_t>(*next > now ? *next - now : 0, 60000));
}

int Watcher::Run() {
    for (int screen = 0; screen < ScreenCount(d_); ++screen) {
        XScreenSaverSelectInput(d_, RootWindow(d_, screen), ScreenSaverNotifyMask);
        // In place of the server's own blanking (on a real display, the
        // screen turned dark until a key), the server maps a window of ours
        // that shows nothing: the saver is seen. Refused when another client
        // set one already, which is then the server's to map.
        XSetWindowAttributes none{};
        XScreenSaverSetAttributes(d_, RootWindow(d_, screen), 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent, 0,
                                  &none);
    }
    // A server whose saver is on already: the saver starts now.
    if (XScreenSaverInfo* info = XScreenSaverAllocInfo()) {
        if (XScreenSaverQueryInfo(d_, DefaultRootWindow(d_), info) && info->state == ScreenSaverOn) {
            serverSaverOn_ = true;
            Activate();
        }
        XFree(info);
    }
    const int fd = ConnectionNumber(d_);
    for (;;) {
        while (XPending(d_)) {
            XEvent e;
            XNextEvent(d_, &e);
            OnEvent(e);
        }
        if (finished_) {
            cover_.Hide();
            return *finished_;
        }
        uint64_t now = NowMs();
        pollfd fds[2] = {{fd, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
        int ready = poll(fds, 2, Timeout(now));
        if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) OnIoError(d_);
        if (ready > 0 && (fds[1].revents & POLLIN)) OnSignals();
        RunTimers(NowMs());
    }
}

}  // namespace

int RunWatcher(const char* program, const WatchStatuses& statuses) {
    programName = program;
    noDisplayStatus = statuses.noDisplay;
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::fprintf(stderr, "%s: --watch: no pipe for signals: %s\n", program, std::strerror(errno));
        return statuses.failure;
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_NOCLDSTOP;
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGCHLD}) sigaction(signal, &action, nullptr);

    XSetIOErrorHandler(OnIoError);
    XSetErrorHandler(OnProtocolError);
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "%s: --watch: cannot open display \"%s\"\n", program, name ? name : "");
        return statuses.noDisplay;
    }
    fcntl(ConnectionNumber(d), F_SETFD, FD_CLOEXEC);
    int event = 0, error = 0;
    if (!XScreenSaverQueryExtension(d, &event, &error)) {
        std::fprintf(stderr, "%s: --watch: the X server has no MIT-SCREEN-SAVER extension\n", program);
        XCloseDisplay(d);
        return statuses.failure;
    }
    int status;
    {
        Watcher watcher(d, program, statuses, event);
        if (!watcher.TakeDisplay()) {
            std::fprintf(stderr, "%s: --watch: another watcher runs on this display already\n", program);
            status = statuses.failure;
        } else {
            status = watcher.Run();
        }
    }
    XCloseDisplay(d);
    return status;
}

}  // namespace korvane::watch
