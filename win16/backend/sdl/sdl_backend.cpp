#include "win16/backend/sdl/sdl_backend.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win16/backend/sdl/end_signals.h"
#include "win16/backend/sdl/quiet_stderr.h"
#include "win16/backend/sdl/sdl_events.h"
#include "win16/input.h"

namespace win16::sdl {
namespace {

// The longest single sleep: a safety net only; waking is driven by the
// display's descriptor, the signal pipe and the deadline.
constexpr int kLongestSleepMs = 1000;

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
        failed = SDL_Init(SDL_INIT_VIDEO);
    }
    if (failed != 0) {
        whyNot = SDL_GetError();
        if (const char* display = std::getenv("DISPLAY"); display && *display)
            whyNot = std::string("cannot open display \"") + display + "\" (" + whyNot + ")";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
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
    : program_(program),
      area_(area),
      windows_(std::make_unique<NativeWindows>(program, IPoint{area.left, area.top}, std::move(displays))) {
    anchor_ = SDL_CreateWindow(program.c_str(), 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    x11_ = X11Link::Of(anchor_);
    InstallEndSignals();
}

SdlBackend::~SdlBackend() {
    if (lost_ || X11Link::Lost()) {
        // Nothing more may go to a display that is gone; the process ends next.
        windows_->Abandon();
        audio_.reset();
        return;
    }
    // The windows go first, so that the screen is given back at once; the
    // audio device then takes a few milliseconds to drain.
    windows_.reset();
    if (anchor_) SDL_DestroyWindow(anchor_);
    audio_.reset();
    SDL_Quit();
}

ISize SdlBackend::ScreenSize() { return {area_.Width(), area_.Height()}; }

void SdlBackend::Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info) {
    if (lost_) return;
    windows_->Present(screen, damage, info);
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
    // pointer may move elsewhere without telling us).
    if (lost_ || (cursorKnown_ && NowMs() - cursorAskedMs_ < kCursorFreshMs)) return lastCursor_;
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
    if (lost_) return;
    p.x = std::clamp(p.x, 0, area_.Width() - 1);
    p.y = std::clamp(p.y, 0, area_.Height() - 1);
    SDL_WarpMouseGlobal(p.x + area_.left, p.y + area_.top);
    cursorKnown_ = false;
}

void SdlBackend::AttachAudio(AudioSource* source) { audio_->Attach(source); }

void SdlBackend::WaitForInput(std::optional<uint64_t> deadlineMs) {
    audio_->OpenWhenWanted();
    for (;;) {
        bool posted = CheckEndSignal();
        if (!lost_) posted |= PumpEvents();
        posted |= CheckDisplayLost();
        if (posted) return;
        uint64_t now = NowMs();
        if (deadlineMs && now >= *deadlineMs) return;
        uint64_t left = deadlineMs ? *deadlineMs - now : kLongestSleepMs;
        Sleep(static_cast<int>(std::min<uint64_t>(left, kLongestSleepMs)));
    }
}

bool SdlBackend::PumpEvents() {
    bool posted = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) posted |= Translate(event);
    return CheckFocus() || posted;
}

bool SdlBackend::Translate(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) windows_->Expose(event.window.windowID);
        if (event.window.event == SDL_WINDOWEVENT_ENTER || event.window.event == SDL_WINDOWEVENT_LEAVE)
            cursorKnown_ = false;
        return false;
    }
    std::optional<IPoint> offset = windows_->ScreenOffset(WindowOf(event));
    bool pointer = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
    if (pointer) cursorKnown_ = false;
    if (pointer && !offset) return false;   // not over a window of ours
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

bool SdlBackend::CheckDisplayLost() {
    if (lost_ || !X11Link::Lost()) return false;
    lost_ = true;
    std::fprintf(stderr, "%s: display connection lost\n", program_.c_str());
    PostInput(EndRequest{"display connection lost"});
    return true;
}

void SdlBackend::Sleep(int ms) {
    if (!x11_ && !lost_) {
        // Not on X11: SDL's own wait, in short steps so that signals are seen.
        SDL_WaitEventTimeout(nullptr, std::min(ms, 50));
        return;
    }
    pollfd fds[2];
    nfds_t n = 0;
    if (!lost_) fds[n++] = {x11_->Fd(), POLLIN, 0};
    if (EndSignalFd() >= 0) fds[n++] = {EndSignalFd(), POLLIN, 0};
    if (poll(fds, n, ms) > 0 && !lost_ && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) X11Link::MarkLost();
}

}  // namespace win16::sdl

// Sanitizer builds: libdbus, which SDL opens to reach the session bus, keeps
// a buffer for the life of the process. Leak checking leaves it be, in every
// program that shows the platform through SDL, and says nothing of it: the
// program's own output is all that reaches stderr.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
