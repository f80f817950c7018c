#include "win16/backend/sdl/sdl_backend.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win16/backend/sdl/end_signals.h"
#include "win16/backend/sdl/process_end.h"
#include "win16/backend/sdl/quiet_stderr.h"
#include "win16/backend/sdl/screen_cover.h"
#include "win16/backend/sdl/sdl_events.h"
#include "win16/backend/sdl/video_start_environment.h"
#include "win16/input.h"

namespace win16::sdl {
namespace {

// The longest single sleep: a safety net only; waking is driven by the
// display's descriptor, the signal pipe and the deadline.
constexpr int kLongestSleepMs = 1000;

// How often the saver looks at the displays' layout, announced or not.
constexpr uint64_t kLayoutLookMs = 1000;

// How long an answer about the pointer's position is reused at most.
constexpr uint64_t kCursorFreshMs = 100;

void SetHints() {
    // The software framebuffer: the OpenGL path on a software rasteriser
    // costs many times the CPU for the same pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");   // ours end the task through its tear-down
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
}

bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(const std::string& program, std::string& whyNot) {
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        whyNot = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    InstallEndSignals(program.c_str());
    StartStep("the display");
    X11Link::WatchForLoss();
    SetHints();
    // Only the drivers of the displays named, unless the user chose: SDL
    // would otherwise fall back to one that shows nothing.
    if (!Set("SDL_VIDEODRIVER")) {
        std::string drivers = Set("DISPLAY") ? "x11" : "";
        if (Set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    int failed;
    {
        QuietStderr quiet;
        VideoStartEnvironment environment;
        failed = SDL_Init(SDL_INIT_VIDEO);
    }
    if (failed != 0) {
        whyNot = SDL_GetError();
        if (const char* display = std::getenv("DISPLAY"); display && *display)
            whyNot = std::string("cannot open display \"") + display + "\" (" + whyNot + ")";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "evdev") == 0 ||
                   std::strcmp(driver, "offscreen") == 0)) {
        whyNot = std::string("the ") + driver + " video driver shows nothing";
        SDL_Quit();
        return nullptr;
    }
    std::vector<IRect> displays;
    IRect area;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) != 0 || b.w <= 0 || b.h <= 0) continue;
        IRect r = IRect::FromSize(b.x, b.y, b.w, b.h);
        displays.push_back(r);
        area = area.Union(r);
    }
    if (displays.empty()) {
        whyNot = "the display reports no screen";
        SDL_Quit();
        return nullptr;
    }
    for (IRect& d : displays) d = d.Offset(-area.left, -area.top);
    return std::unique_ptr<SdlBackend>(new SdlBackend(program, area, std::move(displays)));
}

SdlBackend::SdlBackend(const std::string& program, IRect area, std::vector<IRect> displays)
    : program_(program), area_(area) {
    anchor_ = SDL_CreateWindow(program.c_str(), 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    x11_ = X11Link::Of(anchor_);
    if (x11_) {
        // On X11 the screen is the root window, covered whole, and its
        // layout is followed; SDL's list of displays knows only monitors,
        // and learns of few changes.
        x11_->WatchLayout();
        if (auto visual = x11_->TrueColourVisual())
            SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, std::to_string(*visual).c_str());
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        area_ = root_ = x11_->Root();
        displays = ScreenCover(area_, x11_->Monitors());
    }
    windows_ = std::make_unique<NativeWindows>(program, IPoint{area.left, area.top}, std::move(displays),
                                               x11_ ? &*x11_ : nullptr);
    StartStep("the instance lock and the task's first window");
}

SdlBackend::~SdlBackend() {
    GiveScreenBack();
    if (anchor_) SDL_DestroyWindow(anchor_);
    audio_.reset();
    SDL_Quit();
}

void SdlBackend::GiveScreenBack() {
    if (!windows_) return;
    // The grabs are let go and the windows go; once the server has taken
    // them down, the screen shows what it showed before.
    windows_.reset();
    if (x11_) x11_->Sync();
    audio_->Pause();
}

int SdlBackend::End(std::unique_ptr<SdlBackend> backend, int status) {
    backend->GiveScreenBack();
    // Closing a sound device waits for its buffers to drain and for its
    // thread, tens of milliseconds after the user asked the saver to go, and
    // one still being looked for would have to be waited for too. With the
    // screen given back and the task's state put away, the process ends now
    // and the kernel closes the device with it, as it does for any program
    // that ends with one open.
    if (backend->audio_->DeviceOpenOrOpening()) EndWithoutTearDown(status);
    backend.reset();
    return status;
}

ISize SdlBackend::ScreenSize() { return {area_.Width(), area_.Height()}; }

void SdlBackend::Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info) {
    if (!windows_) return;
    windows_->Present(screen, damage, info, NowMs());
    audio_->OpenWhenWanted();
}

uint64_t SdlBackend::NowMs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

int64_t SdlBackend::CalendarSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

IPoint SdlBackend::CursorPos() {
    // Asking the server is a round trip, and the platform stamps every
    // message with the position. The answer holds until a pointer event
    // arrives (any move over our windows brings one, a warp by another
    // program too), we warp the pointer, or a little while has passed (the
    // pointer may move elsewhere without telling us). While the saver holds
    // the pointer no move goes untold, and the answer holds until one.
    if (cursorKnown_ && (!windows_ || windows_->PointerHeld() || NowMs() - cursorAskedMs_ < kCursorFreshMs)) return lastCursor_;
    std::optional<IPoint> global = x11_ ? x11_->PointerOnRoot() : std::nullopt;
    if (!global) {
        int x = 0, y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        global = IPoint{x, y};
    }
    lastCursor_ = {global->x - area_.left, global->y - area_.top};
    cursorKnown_ = true;
    cursorAskedMs_ = NowMs();
    return lastCursor_;
}

void SdlBackend::SetCursorPos(IPoint p) {
    p.x = std::clamp(p.x, 0, area_.Width() - 1);
    p.y = std::clamp(p.y, 0, area_.Height() - 1);
    SDL_WarpMouseGlobal(p.x + area_.left, p.y + area_.top);
    cursorKnown_ = false;
}

void SdlBackend::AttachAudio(AudioSource* source) { audio_->Attach(source); }

void SdlBackend::WaitForInput(std::optional<uint64_t> deadlineMs) {
    StartUpFinished();
    audio_->OpenWhenWanted();
    // Each pass reads only what the last poll() found ready; the first takes
    // what is already queued, and a deadline already passed still gets one
    // look at the descriptors.
    Ready ready{.display = !x11_, .signal = !x11_};
    bool looked = false;
    for (;;) {
        // A wait that ended with nothing ready, for the deadline, has nothing
        // to take in: anything that came would have ended it. Only the hold
        // may have been due.
        const bool quiet = looked && !ready.display && !ready.signal;
        bool posted = ready.signal && CheckEndSignal();
        if (!quiet || HoldDue()) posted |= PumpEvents(ready.display);
        if (posted || !windows_) return;
        uint64_t now = NowMs();
        if (looked && deadlineMs && now >= *deadlineMs) return;
        uint64_t wake = deadlineMs ? std::max(*deadlineMs, now) : now + kLongestSleepMs;
        if (auto check = windows_->NextHoldWakeMs()) wake = std::min(wake, std::max(*check, now));
        ready = Sleep(static_cast<int>(std::min<uint64_t>(wake - now, kLongestSleepMs)));
        looked = true;
    }
}

bool SdlBackend::HoldDue() {
    auto check = windows_ ? windows_->NextHoldWakeMs() : std::nullopt;
    return check && *check <= NowMs();
}

bool SdlBackend::PumpEvents(bool displayReady) {
    if (!windows_) return false;
    // SDL's pump reads the connection whether or not anything is there; it
    // runs when the descriptor is readable or Xlib holds events already read,
    // and not for the staging's completion events alone (a few a second).
    bool pump = displayReady;
    if (x11_) {
        pump = displayReady ? x11_->ReadAllButCompletions() : x11_->HasQueued();
        if (displayReady) bytesTakenIn_ = x11_->BytesRead();
    }
    if (pump) SDL_PumpEvents();
    bool posted = false;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) posted |= Translate(event);
    // Not every change of the layout is announced (monitors set by a
    // client are not): while the saver holds the screen, it looks.
    uint64_t now = NowMs();
    if (x11_ && windows_->Holding() && now - layoutLookedMs_ >= kLayoutLookMs) layoutChanged_ = true;
    if (layoutChanged_) {
        layoutChanged_ = false;
        layoutLookedMs_ = now;
        if (rootChanged_) root_ = x11_->Root();
        rootChanged_ = false;
        // The grabs are checked in the monitors' round trip: one wake of
        // the server a second for both.
        std::vector<IRect> monitors;
        windows_->RegrabAlongside(now, [&] { monitors = x11_->Monitors(); });
        windows_->Relayout(ScreenCover(root_.Offset(-area_.left, -area_.top), monitors), NowMs());
    }
    windows_->KeepHold(NowMs());
    return CheckFocus() || posted;
}

bool SdlBackend::Translate(const SDL_Event& event) {
    if (event.type == SDL_SYSWMEVENT) {
        if (!x11_ || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
        const XEvent& x = event.syswm.msg->msg.x11.event;
        pointerRoot_.reset();
        if (x.type == MotionNotify) pointerRoot_ = IPoint{x.xmotion.x_root, x.xmotion.y_root};
        if (x.type == ButtonPress || x.type == ButtonRelease) pointerRoot_ = IPoint{x.xbutton.x_root, x.xbutton.y_root};
        if (x11_->ChangesLayout(x)) layoutChanged_ = rootChanged_ = true;
        windows_->OnX11Event(x, NowMs());
        return false;
    }
    if (event.type == SDL_DISPLAYEVENT) {
        layoutChanged_ = rootChanged_ = x11_.has_value();
        return false;
    }
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) windows_->ShowAgain(event.window.windowID);
        if (event.window.event == SDL_WINDOWEVENT_ENTER || event.window.event == SDL_WINDOWEVENT_LEAVE)
            cursorKnown_ = false;
        return false;
    }
    std::optional<IPoint> offset = windows_->ScreenOffset(WindowOf(event));
    bool pointer = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
    if (pointer) cursorKnown_ = false;
    if (pointer && !offset) return false;   // not over a window of ours
    if (pointer && pointerRoot_) {
        // The X event's own place on the root, not the window's latest
        // place: while a window is dragged, events made before it moved
        // would otherwise land a step too far.
        IPoint in = event.type == SDL_MOUSEMOTION ? IPoint{event.motion.x, event.motion.y}
                                                  : IPoint{event.button.x, event.button.y};
        offset = IPoint{pointerRoot_->x - area_.left - in.x, pointerRoot_->y - area_.top - in.y};
    }
    pointerRoot_.reset();
    auto input = ToInput(event, offset.value_or(IPoint{}), static_cast<uint16_t>(SDL_GetModState()));
    if (!input) return false;
    PostInput(*input);
    return true;
}

bool SdlBackend::CheckFocus() {
    bool focused = windows_->AnyHasFocus();
    if (focused == focused_) return false;
    focused_ = focused;
    PostInput(FocusChange{focused});
    return true;
}

bool SdlBackend::CheckEndSignal() {
    auto signal = TakeEndSignal();
    if (!signal) return false;
    PostInput(EndRequest{*signal});
    return true;
}

SdlBackend::Ready SdlBackend::Sleep(int ms) {
    if (!x11_) {
        // Not on X11: SDL's own wait, in short steps so that signals are seen.
        SDL_WaitEventTimeout(nullptr, std::min(ms, 50));
        return {.display = true, .signal = true};
    }
    // What was drawn and asked for goes out before the wait; events Xlib
    // read meanwhile are taken at once.
    x11_->Send();
    // XCB reads what came while it writes (here, or in a round trip since
    // the display was last read): a key pressed meanwhile would wait in its
    // queue, unseen by poll(), for whatever the server sends next.
    if (x11_->BytesRead() != bytesTakenIn_) return {.display = true};
    if (x11_->HasQueued()) ms = 0;
    pollfd fds[2];
    nfds_t n = 0;
    fds[n++] = {x11_->Fd(), POLLIN, 0};
    if (EndSignalFd() >= 0) fds[n++] = {EndSignalFd(), POLLIN, 0};
    if (poll(fds, n, ms) <= 0) return {};   // nothing, or a signal came (its byte is in the pipe)
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) X11Link::Lost();
    return {.display = (fds[0].revents & POLLIN) != 0, .signal = n > 1 && (fds[1].revents & POLLIN) != 0};
}

}  // namespace win16::sdl

// Sanitizer builds: libdbus, which SDL opens to reach the session bus, keeps
// a buffer for the life of the process. Leak checking leaves it be, in every
// program that shows the platform through SDL, and says nothing of it: the
// program's own output is all that reaches stderr.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
