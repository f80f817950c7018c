#include "win16/backend/sdl/native_windows.h"

#include <algorithm>

#include "win16/backend/sdl/changed_pixels.h"

namespace win16::sdl {
namespace {

// Surfaces in the screen's own pixel layout can be compared and copied as
// they are; any other layout is converted whole.
bool SameLayoutAsScreen(const SDL_Surface* s) {
    return s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000 && s->format->Gmask == 0x0000FF00 &&
           s->format->Bmask == 0x000000FF;
}

}  // namespace

NativeWindows::NativeWindows(std::string title, IPoint origin, std::vector<IRect> displays)
    : title_(std::move(title)), origin_(origin), displays_(std::move(displays)) {}

NativeWindows::~NativeWindows() {
    for (auto& w : windows_) Destroy(w);
}

void NativeWindows::Abandon() { windows_.clear(); }

NativeWindows::Window NativeWindows::Create(const IRect& view, Uint32 flags) {
    Window w;
    w.view = view;
    w.window = SDL_CreateWindow(title_.c_str(), view.left + origin_.x, view.top + origin_.y, view.Width(),
                                view.Height(), flags | SDL_WINDOW_BORDERLESS);
    return w;
}

void NativeWindows::Destroy(Window& w) {
    if (w.window) SDL_DestroyWindow(w.window);
    w.window = nullptr;
}

void NativeWindows::Grab(Window& w) {
    SDL_RaiseWindow(w.window);
    SDL_SetWindowInputFocus(w.window);
    SDL_SetWindowGrab(w.window, SDL_TRUE);
    SDL_SetWindowKeyboardGrab(w.window, SDL_TRUE);
}

void NativeWindows::EnterSaverMode() {
    for (const IRect& display : displays_) {
        Window w = Create(display, SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
        if (w.window) windows_.push_back(w);
    }
}

void NativeWindows::FollowTopLevelWindows(std::span<const TopLevelWindow> shown) {
    // Gone or moved windows go; a moved one comes back at its new place.
    std::erase_if(windows_, [&](Window& w) {
        auto it = std::find_if(shown.begin(), shown.end(), [&](const TopLevelWindow& t) { return t.hwnd == w.hwnd; });
        bool keep = it != shown.end() && it->rect == w.view;
        if (!keep) Destroy(w);
        return !keep;
    });
    // New ones are made back to front, so that the front-most ends on top.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        bool exists = std::any_of(windows_.begin(), windows_.end(), [&](const Window& w) { return w.hwnd == it->hwnd; });
        if (exists || it->rect.Empty()) continue;
        Window w = Create(it->rect, it->topmost ? SDL_WINDOW_ALWAYS_ON_TOP : 0);
        w.hwnd = it->hwnd;
        if (w.window) windows_.push_back(w);
    }
    uint16_t active = 0;
    for (const auto& t : shown)
        if (t.active) active = t.hwnd;
    if (active != activeHwnd_) {
        activeHwnd_ = active;
        for (auto& w : windows_)
            if (w.hwnd == active) {
                SDL_RaiseWindow(w.window);
                SDL_SetWindowInputFocus(w.window);
            }
    }
}

void NativeWindows::Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info) {
    if (!haveMode_ || info.saverMode != saverMode_) {
        for (auto& w : windows_) Destroy(w);
        windows_.clear();
        haveMode_ = true;
        saverMode_ = info.saverMode;
        activeHwnd_ = 0;
        if (saverMode_) EnterSaverMode();
    }
    if (!saverMode_) FollowTopLevelWindows(info.windows);

    int showCursor = info.cursorHidden ? SDL_DISABLE : SDL_ENABLE;
    if (showCursor != cursorShown_) {
        SDL_ShowCursor(showCursor);
        cursorShown_ = showCursor;
    }
    for (size_t i = 0; i < windows_.size(); ++i) {
        Window& w = windows_[i];
        bool first = w.stale;
        Show(w, screen, damage);
        // The grab comes after the first frame is up: it may have to wait
        // for the window to become viewable.
        if (first && saverMode_ && i == 0) Grab(w);
    }
}

void NativeWindows::Show(Window& w, const ScreenView& screen, std::span<const IRect> damage) {
    SDL_Surface* surface = SDL_GetWindowSurface(w.window);
    if (!surface) return;
    IRect view{w.view.left, w.view.top, w.view.left + surface->w, w.view.top + surface->h};
    const IRect whole[] = {view};
    if (w.stale) damage = whole;
    changed_.clear();
    if (SameLayoutAsScreen(surface) && !w.stale) {
        Framebuffer target{static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, view};
        for (const IRect& d : damage) CopyChangedPixels(screen, d, target, changed_);
    } else {
        // A new window shows nothing of ours yet, and a surface of another
        // layout cannot be compared: copy (and convert) all that is damaged.
        for (const IRect& d : damage) {
            IRect r = d.Intersect(view).Intersect(IRect::FromSize(0, 0, screen.size.width, screen.size.height));
            if (r.Empty()) continue;
            const uint32_t* from = screen.pixels.data() + static_cast<size_t>(r.top) * screen.size.width + r.left;
            auto* to = static_cast<uint8_t*>(surface->pixels) + (r.top - view.top) * surface->pitch +
                       (r.left - view.left) * surface->format->BytesPerPixel;
            SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_RGB888, from, screen.size.width * 4,
                              surface->format->format, to, surface->pitch);
            changed_.push_back(r.Offset(-view.left, -view.top));
        }
    }
    w.stale = false;
    if (changed_.empty()) return;
    rects_.clear();
    for (const IRect& r : changed_) rects_.push_back({r.left, r.top, r.Width(), r.Height()});
    SDL_UpdateWindowSurfaceRects(w.window, rects_.data(), static_cast<int>(rects_.size()));
}

void NativeWindows::Expose(Uint32 windowId) {
    for (auto& w : windows_)
        if (SDL_GetWindowID(w.window) == windowId && !w.stale) SDL_UpdateWindowSurface(w.window);
}

std::optional<IPoint> NativeWindows::ScreenOffset(Uint32 windowId) const {
    for (const auto& w : windows_) {
        if (SDL_GetWindowID(w.window) != windowId) continue;
        int x = 0, y = 0;
        SDL_GetWindowPosition(w.window, &x, &y);
        return IPoint{x - origin_.x, y - origin_.y};
    }
    return std::nullopt;
}

bool NativeWindows::AnyHasFocus() const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [](const Window& w) { return (SDL_GetWindowFlags(w.window) & SDL_WINDOW_INPUT_FOCUS) != 0; });
}

}  // namespace win16::sdl
