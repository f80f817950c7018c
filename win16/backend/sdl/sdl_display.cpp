#include "win16/backend/sdl/sdl_display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "win16/backend/sdl/quiet_stderr.h"
#include "win16/backend/sdl/sdl_events.h"
#include "win16/backend/sdl/video_start_environment.h"
#include "win16/backend/sdl/wayland_seat.h"

namespace win16::native {
namespace {

// How long an answer about the pointer's position is reused at most.
constexpr uint64_t kCursorFreshMs = 100;

// SDL's own wait, in short steps so that signals are seen.
constexpr int kWaitStepMs = 50;

void SetHints(const std::string& drivers) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");   // ours end the task through its tear-down
    // The software framebuffer: the OpenGL path on a software rasteriser
    // costs many times the CPU for the same pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// Whether SDL may try its Wayland video, with `drivers` asked for (none:
// what the user's SDL_VIDEODRIVER says, or all).
bool MayTryWayland(const std::string& drivers) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    std::string asked = !drivers.empty() ? drivers : chosen && *chosen ? chosen : "wayland";
    return asked.find("wayland") != std::string::npos;
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::Open(const std::string& program, const std::string& drivers,
                                             const MonotonicClock& clock, std::string& whyNot) {
    if (MayTryWayland(drivers)) {
        if (auto missing = WaylandSeatMissing()) {
            whyNot = *missing;
            return nullptr;
        }
    }
    SetHints(drivers);
    int failed;
    {
        QuietStderr quiet;
        VideoStartEnvironment environment;
        failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (failed != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "evdev") == 0 ||
                   std::strcmp(driver, "offscreen") == 0)) {
        whyNot = std::string("the ") + driver + " video driver shows nothing";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Wayland gives a client no framebuffer to write into: SDL's window
    // surface there is a texture its renderer draws, or nothing.
    if (driver && std::strcmp(driver, "wayland") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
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
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    for (IRect& d : displays) d = d.Offset(-area.left, -area.top);
    std::unique_ptr<SdlDisplay> display(new SdlDisplay(program, area, std::move(displays), clock));
    display->wayland_ = driver && std::strcmp(driver, "wayland") == 0;
    // Until the pointer first comes over a surface of ours, Wayland does not
    // say where it is: the middle of the screen, from where moves that
    // follow are told the way they go.
    if (display->wayland_) display->lastCursor_ = {area.Width() / 2, area.Height() / 2};
    return display;
}

SdlDisplay::SdlDisplay(const std::string& program, IRect area, std::vector<IRect> displays, const MonotonicClock& clock)
    : clock_(clock), area_(area), natives_(program, {area.left, area.top}) {
    windows_.emplace(natives_, std::move(displays));
}

SdlDisplay::~SdlDisplay() {
    windows_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlDisplay::Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info) {
    saverMode_ = info.saverMode;
    if (windows_) windows_->Present(screen, damage, info, clock_.NowMs());
}

IPoint SdlDisplay::CursorPos() {
    // Wayland tells a client where the pointer is only in the events of its
    // own surfaces (SDL's "global" state is a window's): the latest of them.
    if (wayland_) return lastCursor_;
    // Asking is a round trip, and the platform stamps every message with
    // the position: the answer holds until a pointer event arrives, we warp
    // the pointer, or a little while has passed.
    if (cursorKnown_ && clock_.NowMs() - cursorAskedMs_ < kCursorFreshMs) return lastCursor_;
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    lastCursor_ = {x - area_.left, y - area_.top};
    cursorKnown_ = true;
    cursorAskedMs_ = clock_.NowMs();
    return lastCursor_;
}

void SdlDisplay::SetCursorPos(IPoint p) {
    p.x = std::clamp(p.x, 0, area_.Width() - 1);
    p.y = std::clamp(p.y, 0, area_.Height() - 1);
    SDL_WarpMouseGlobal(p.x + area_.left, p.y + area_.top);
    cursorKnown_ = false;
}

void SdlDisplay::Wait(std::optional<uint64_t> deadlineMs) {
    // A deadline already passed still gets one look at the queue.
    for (;;) {
        bool posted = PostEndSignal();
        posted |= PumpEvents();
        if (posted || !windows_) return;
        uint64_t now = clock_.NowMs();
        if (deadlineMs && now >= *deadlineMs) return;
        uint64_t left = deadlineMs ? *deadlineMs - now : kWaitStepMs;
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint64_t>(left, kWaitStepMs)));
    }
}

bool SdlDisplay::PumpEvents() {
    if (!windows_) return false;
    SDL_PumpEvents();
    bool posted = false;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) posted |= Translate(event);
    return windows_->PostFocusChange() || posted;
}

bool SdlDisplay::Translate(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) natives_.ShowAgain(event.window.windowID);
        if (event.window.event == SDL_WINDOWEVENT_ENTER || event.window.event == SDL_WINDOWEVENT_LEAVE)
            cursorKnown_ = false;
        return false;
    }
    std::optional<IPoint> offset = natives_.ScreenOffset(WindowOf(event));
    bool pointer = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
    if (pointer) cursorKnown_ = false;
    if (pointer && !offset) return false;   // not over a window of ours
    IPoint at = offset.value_or(IPoint{});
    if (wayland_ && pointer) {
        const IPoint local = event.type == SDL_MOUSEMOTION ? IPoint{event.motion.x, event.motion.y}
                                                           : IPoint{event.button.x, event.button.y};
        // Nothing told where the pointer was before it first came over a
        // surface of ours: over the saver's, where it first shows is where
        // it has been all along, not a move (it shows nothing there to aim
        // at). A dialog's window maps it to its own place as it is.
        if (!pointerBias_)
            pointerBias_ = saverMode_ ? IPoint{lastCursor_.x - at.x - local.x, lastCursor_.y - at.y - local.y}
                                      : IPoint{};
        at = {at.x + pointerBias_->x, at.y + pointerBias_->y};
        lastCursor_ = {at.x + local.x, at.y + local.y};
    }
    auto input = ToInput(event, at, static_cast<uint16_t>(SDL_GetModState()));
    if (!input) return false;
    PostInput(*input);
    return true;
}

}  // namespace win16::native
