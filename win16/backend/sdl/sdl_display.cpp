#include "win16/backend/sdl/sdl_display.h"

#include <algorithm>
#include <cstring>

#include "win16/backend/sdl/quiet_stderr.h"
#include "win16/backend/sdl/sdl_events.h"
#include "win16/backend/sdl/video_start_environment.h"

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

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::Open(const std::string& program, const std::string& drivers,
                                             const MonotonicClock& clock, std::string& whyNot) {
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
    return std::unique_ptr<SdlDisplay>(new SdlDisplay(program, area, std::move(displays), clock));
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
    if (windows_) windows_->Present(screen, damage, info, clock_.NowMs());
}

IPoint SdlDisplay::CursorPos() {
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
    auto input = ToInput(event, offset.value_or(IPoint{}), static_cast<uint16_t>(SDL_GetModState()));
    if (!input) return false;
    PostInput(*input);
    return true;
}

}  // namespace win16::native
