/*
 * Maps handles to SDL windows, each paired with a presenter that copies its part of the screen
 * into the window's surface. Views are in screen coordinates: origin_ is added on the way to SDL
 * and taken off when a position is read back. Handles must come from Make and still be live, since
 * lookups by at() throw for others; only Destroy lets an unknown one pass.
 */
#include "win16/backend/sdl/sdl_natives.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "win16/unicode_1252.h"

namespace win16::native {

SdlNatives::~SdlNatives() {
    for (auto& [handle, w] : windows_) SDL_DestroyWindow(w.window);
    // The benchmark's count of what presenting sent over the run.
    if (const char* v = std::getenv("WIN16_PRESENT_COUNT"); v && *v)
        std::fprintf(stderr, "%s: present_count pixels=%llu puts=%llu waits=0\n", title_.c_str(),
                     static_cast<unsigned long long>(sent_.pixels), static_cast<unsigned long long>(sent_.puts));
}

NativeSystem::Handle SdlNatives::Make(const IRect& view, NativeRole role, const NativeLabel& label) {
    // The saver's windows carry the program's name, windowed ones their
    // caption; none is decorated (the frame and caption win16 draws are the
    // only ones), and only an owned one stays off the task bar.
    Uint32 flags = SDL_WINDOW_BORDERLESS;
    if (role != NativeRole::Plain) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (role == NativeRole::Saver || label.owner) flags |= SDL_WINDOW_SKIP_TASKBAR;
    Native w;
    w.view = view;
    w.window = SDL_CreateWindow(role == NativeRole::Saver ? title_.c_str() : kernel::Utf8From1252(label.caption).c_str(),
                                view.left + origin_.x, view.top + origin_.y, view.Width(), view.Height(), flags);
    if (!w.window) CannotShowWindow(SDL_GetError());
    w.presenter = std::make_unique<SdlSurfacePresenter>(w.window, view, sent_);
    // Handles count up and are not reused, so one kept past Destroy finds no window rather than a
    // newer one.
    Handle handle = nextHandle_++;
    windows_.emplace(handle, std::move(w));
    return handle;
}

void SdlNatives::Relabel(Handle window, const NativeLabel& label) {
    SDL_SetWindowTitle(windows_.at(window).window, kernel::Utf8From1252(label.caption).c_str());
}

void SdlNatives::Move(Handle window, const IRect& view) {
    Native& w = windows_.at(window);
    w.view = view;
    // Only the position goes to SDL: the window keeps its size, and the presenter's Put takes
    // width and height from the surface.
    SDL_SetWindowPosition(w.window, view.left + origin_.x, view.top + origin_.y);
    w.presenter->MoveTo(view);
}

void SdlNatives::Destroy(Handle window) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    SDL_DestroyWindow(it->second.window);
    windows_.erase(it);
}

void SdlNatives::Show(Handle window, const ScreenView& screen, std::span<const IRect> damage, NativeFill fill) {
    lastScreen_ = screen;
    windows_.at(window).presenter->Put(screen, damage, fill != NativeFill::Damage);
}

// Sends the surface as it stands, still holding what the last Put left there, so no screen is
// needed.
void SdlNatives::ShowAgain(Uint32 windowId) {
    for (auto& [handle, w] : windows_)
        if (SDL_GetWindowID(w.window) == windowId) SDL_UpdateWindowSurface(w.window);
}

void SdlNatives::Raise(std::span<const Handle> frontToBack) {
    // Each raise puts its window above the others, so the backmost goes first: {3, 1, 2} is raised
    // as 2, 1, 3, leaving 3 on top.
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
    // The list must not be empty; only its first window takes the focus and the grabs.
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
        // Undoes Make's shift: with origin_.x at 1920, a window SDL reports at 1930 lies at 10 on
        // the screen.
        return IPoint{x - origin_.x, y - origin_.y};
    }
    return std::nullopt;
}

}  // namespace win16::native
