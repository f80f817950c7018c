// The native windows that show the win16 screen.
//
// Saver mode: one borderless, always-on-top window per display, each at
// the display's bounds, showing its part of the screen, with keyboard and
// pointer grabbed. Windowed mode: one borderless window per visible
// top-level win16 window, at its place.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win16/backend.h"

namespace win16::sdl {

class NativeWindows {
public:
    // `origin`: the global position of the screen's (0, 0); `displays`:
    // each display's bounds in screen coordinates.
    NativeWindows(std::string title, IPoint origin, std::vector<IRect> displays);
    ~NativeWindows();
    NativeWindows(const NativeWindows&) = delete;
    NativeWindows& operator=(const NativeWindows&) = delete;

    void Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info);

    // Shows a window's surface again after the display lost its contents.
    void Expose(Uint32 windowId);

    // Where window `windowId`'s (0, 0) lies on the screen, or nothing for a
    // window that is not ours.
    std::optional<IPoint> ScreenOffset(Uint32 windowId) const;

    bool AnyHasFocus() const;
    bool Empty() const { return windows_.empty(); }

    // Forgets the windows without a word to the display (it is gone).
    void Abandon();

private:
    struct Window {
        SDL_Window* window = nullptr;
        IRect view;          // the part of the screen shown, screen coordinates
        uint16_t hwnd = 0;   // windowed mode: the win16 window shown
        bool stale = true;   // show all of it next time
    };

    void EnterSaverMode();
    void FollowTopLevelWindows(std::span<const TopLevelWindow> windows);
    Window Create(const IRect& view, Uint32 flags);
    void Destroy(Window& w);
    void Show(Window& w, const ScreenView& screen, std::span<const IRect> damage);
    void Grab(Window& w);

    std::string title_;
    IPoint origin_;
    std::vector<IRect> displays_;
    std::vector<Window> windows_;
    bool saverMode_ = false;
    bool haveMode_ = false;
    int cursorShown_ = -1;
    uint16_t activeHwnd_ = 0;
    std::vector<IRect> changed_;   // scratch, kept to avoid reallocating
    std::vector<SDL_Rect> rects_;
};

}  // namespace win16::sdl
