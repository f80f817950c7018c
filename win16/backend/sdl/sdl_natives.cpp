#include "win16/backend/sdl/sdl_natives.h"

#include <cstdio>
#include <cstdlib>

namespace win16::native {
namespace {

// Surfaces in the layout the screen is read in take its rows as they come;
// any other layout is converted.
bool SameLayoutAsScreen(const SDL_Surface* s) {
    return s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000 && s->format->Gmask == 0x0000FF00 &&
           s->format->Bmask == 0x000000FF;
}

}  // namespace

SdlNatives::~SdlNatives() {
    for (auto& [handle, w] : windows_) SDL_DestroyWindow(w.window);
    // The benchmark's count of what presenting sent over the run.
    if (const char* v = std::getenv("WIN16_PRESENT_COUNT"); v && *v)
        std::fprintf(stderr, "%s: present_count pixels=%llu puts=%llu waits=0\n", title_.c_str(),
                     static_cast<unsigned long long>(pixelsSent_), static_cast<unsigned long long>(puts_));
}

NativeSystem::Handle SdlNatives::Make(const IRect& view, NativeRole role) {
    static constexpr Uint32 kFlags[] = {SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR, SDL_WINDOW_ALWAYS_ON_TOP,
                                        SDL_WINDOW_SKIP_TASKBAR};
    // The saver's windows carry the program's name; windowed ones none:
    // the caption win16 draws is the only one.
    Native w;
    w.view = view;
    w.window = SDL_CreateWindow(role == NativeRole::Saver ? title_.c_str() : "", view.left + origin_.x,
                                view.top + origin_.y, view.Width(), view.Height(),
                                kFlags[static_cast<int>(role)] | SDL_WINDOW_BORDERLESS);
    if (!w.window) CannotShowWindow(SDL_GetError());
    Handle handle = nextHandle_++;
    windows_.emplace(handle, w);
    return handle;
}

void SdlNatives::Move(Handle window, const IRect& view) {
    Native& w = windows_.at(window);
    w.view = view;
    SDL_SetWindowPosition(w.window, view.left + origin_.x, view.top + origin_.y);
}

void SdlNatives::Destroy(Handle window) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    SDL_DestroyWindow(it->second.window);
    windows_.erase(it);
}

void SdlNatives::Show(Handle window, const ScreenView& screen, std::span<const IRect> damage, NativeFill fill) {
    lastScreen_ = screen;
    ShowThroughSurface(windows_.at(window), screen, damage, fill != NativeFill::Damage);
}

void SdlNatives::ShowThroughSurface(Native& w, const ScreenView& screen, std::span<const IRect> damage, bool whole) {
    SDL_Surface* surface = SDL_GetWindowSurface(w.window);
    if (!surface) CannotShowWindow(SDL_GetError());
    IRect view{w.view.left, w.view.top, w.view.left + surface->w, w.view.top + surface->h};
    IRect shown = view.Intersect(IRect::FromSize(0, 0, screen.size.width, screen.size.height));
    const IRect all[] = {shown};
    if (whole) {
        damage = all;
        // What lies beyond the screen (the displays grew since it was made).
        if (shown != view) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    grouper_.Group(damage, shown, {view.left, view.top}, patches_);
    // The surface is the record of what the window shows: what is damaged
    // is copied into it (converted), and each patch is sent as its bounds.
    const bool same = SameLayoutAsScreen(surface);
    const int bytesPerPixel = surface->format->BytesPerPixel;
    for (const Patch& p : patches_)
        for (const IRect& piece : p.pieces) {
            const int width = piece.Width();
            if (!same && row_.size() < static_cast<size_t>(width)) row_.resize(static_cast<size_t>(width));
            for (int y = piece.top; y < piece.bottom; ++y) {
                auto* to = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + piece.left * bytesPerPixel;
                if (same) {
                    screen.ReadRow(y + view.top, piece.left + view.left, piece.right + view.left,
                                   reinterpret_cast<uint32_t*>(to));
                    continue;
                }
                screen.ReadRow(y + view.top, piece.left + view.left, piece.right + view.left, row_.data());
                SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_RGB888, row_.data(), width * 4, surface->format->format, to,
                                  surface->pitch);
            }
        }
    rects_.clear();
    if (whole) {
        rects_.push_back({0, 0, surface->w, surface->h});
    } else {
        for (const Patch& p : patches_) rects_.push_back({p.bounds.left, p.bounds.top, p.bounds.Width(), p.bounds.Height()});
    }
    if (rects_.empty()) return;
    for (const SDL_Rect& r : rects_) pixelsSent_ += static_cast<uint64_t>(r.w) * static_cast<uint64_t>(r.h);
    puts_ += rects_.size();
    SDL_UpdateWindowSurfaceRects(w.window, rects_.data(), static_cast<int>(rects_.size()));
}

void SdlNatives::ShowAgain(Uint32 windowId) {
    for (auto& [handle, w] : windows_)
        if (SDL_GetWindowID(w.window) == windowId) SDL_UpdateWindowSurface(w.window);
}

void SdlNatives::Raise(std::span<const Handle> frontToBack) {
    for (auto it = frontToBack.rbegin(); it != frontToBack.rend(); ++it) SDL_RaiseWindow(windows_.at(*it).window);
}

void SdlNatives::Focus(Handle window) { SDL_SetWindowInputFocus(windows_.at(window).window); }

bool SdlNatives::HasFocus() {
    for (const auto& [handle, w] : windows_)
        if (SDL_GetWindowFlags(w.window) & SDL_WINDOW_INPUT_FOCUS) return true;
    return false;
}

void SdlNatives::HideCursor(bool hidden) { SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE); }

void SdlNatives::Hold(std::span<const Handle> windows, uint64_t) {
    SDL_Window* first = windows_.at(windows.front()).window;
    SDL_RaiseWindow(first);
    SDL_SetWindowInputFocus(first);
    SDL_SetWindowGrab(first, SDL_TRUE);
    SDL_SetWindowKeyboardGrab(first, SDL_TRUE);
}

std::optional<IPoint> SdlNatives::ScreenOffset(Uint32 windowId) const {
    for (const auto& [handle, w] : windows_) {
        if (SDL_GetWindowID(w.window) != windowId) continue;
        int x = 0, y = 0;
        SDL_GetWindowPosition(w.window, &x, &y);
        return IPoint{x - origin_.x, y - origin_.y};
    }
    return std::nullopt;
}

}  // namespace win16::native
