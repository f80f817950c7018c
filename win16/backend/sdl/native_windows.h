// The native windows that show the win16 screen.
//
// Saver mode: borderless, always-on-top windows that together cover the
// screen (one per display), each showing its part of it, with keyboard and
// pointer held. Windowed mode: one borderless window per visible top-level
// win16 window, at its place, stacked as win16 stacks them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win16/backend.h"
#include "win16/backend/sdl/damage_patches.h"
#include "win16/backend/sdl/x11_image.h"
#include "win16/backend/sdl/x11_link.h"
#include "win16/backend/sdl/x11_saver_hold.h"
#include "win16/backend/sdl/x11_shm_staging.h"

namespace win16::sdl {

class NativeWindows {
public:
    // `origin`: the global position of the screen's (0, 0); `displays`:
    // the rectangles of the screen the saver's windows cover, in screen
    // coordinates; `x11`: the X connection beneath SDL, when there is one
    // (it must outlive this).
    NativeWindows(std::string title, IPoint origin, std::vector<IRect> displays, const X11Link* x11);
    ~NativeWindows();
    NativeWindows(const NativeWindows&) = delete;
    NativeWindows& operator=(const NativeWindows&) = delete;

    void Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info, uint64_t nowMs);

    // The displays changed: the saver's windows follow at once. What lies
    // beyond the screen shows black.
    void Relayout(std::vector<IRect> displays, uint64_t nowMs);

    // Shows a window again after the display lost its contents.
    void ShowAgain(Uint32 windowId);

    // An event of the X connection (SDL passes them all on). A window shown
    // through the staging segment shows again what an expose names.
    void OnX11Event(const XEvent& event, uint64_t nowMs);

    // Keeps the saver's hold on the screen and the input; when it next wants to.
    void KeepHold(uint64_t nowMs);
    // The grabs taken again now, in the round trip of `meanwhile` (which
    // runs once, grabs or not).
    void RegrabAlongside(uint64_t nowMs, const InputGrab::Meanwhile& meanwhile);
    std::optional<uint64_t> NextHoldWakeMs() const;

    // Where window `windowId`'s (0, 0) lies on the screen, or nothing for a
    // window that is not ours.
    std::optional<IPoint> ScreenOffset(Uint32 windowId) const;

    // One of our windows has the input focus; always so in saver mode on
    // X11, where focus changes are not heard and the input is held.
    bool AnyHasFocus();
    // Keyboard and pointer are grabbed by the saver's window: every move of
    // the pointer, anywhere, comes to us as an event.
    bool PointerHeld() const { return hold_ && saverMode_ && holding_ && hold_->InputHeld(); }
    bool Empty() const { return windows_.empty(); }
    // The saver's windows are up and hold the input.
    bool Holding() const { return holding_; }

private:
    struct Window {
        SDL_Window* window = nullptr;
        IRect view;          // the part of the screen shown, screen coordinates
        uint16_t hwnd = 0;   // windowed mode: the win16 window shown
        bool stale = true;   // show all of it next time
        bool moved = false;  // it was moved since it was last shown whole
        // On X11, for a window of 0x00RRGGBB pixels: shown through the
        // staging segment, with nothing kept (else SDL's surface is the
        // record of what it shows).
        bool staged = false;
        // The number of the first request of its latest showing whole: an
        // expose the server made before that is mended by it.
        unsigned long wholeFrom = 0;
        std::shared_ptr<X11Image> image;   // when SDL knows no surface for it
    };

    void EnterSaverMode();
    void LeaveMode();
    void FollowTopLevelWindows(std::span<const TopLevelWindow> windows);
    // `remade`: windows were made or destroyed in this pass, and the focus
    // may have gone with them.
    void Restack(std::span<const TopLevelWindow> shown, bool remade);
    Window Create(const IRect& view, Uint32 flags, const char* title);
    // Moves `w` to show `view`, of the size it has.
    void Move(Window& w, const IRect& view);
    void Destroy(Window& w);
    void Show(Window& w, const ScreenView& screen, std::span<const IRect> damage);
    void ShowThroughStaging(Window& w, const ScreenView& screen, std::span<const IRect> damage);
    // Sends what `area` (screen coordinates) shows that the window's black
    // background lacks.
    void ShowOverBlack(const Window& w, const ScreenView& screen, const IRect& area);
    void ShowThroughSurface(Window& w, const ScreenView& screen, std::span<const IRect> damage);
    // Shows `w` when SDL gives it no surface; false when SDL does.
    bool ShowThroughXlib(Window& w, const ScreenView& screen, std::span<const IRect> damage);
    void HoldInput(uint64_t nowMs);

    std::string title_;
    IPoint origin_;
    std::vector<IRect> displays_;
    const X11Link* x11_;
    std::unique_ptr<SaverHold> hold_;
    std::vector<Window> windows_;
    bool saverMode_ = false;
    bool haveMode_ = false;
    bool holding_ = false;
    int cursorShown_ = -1;
    uint16_t activeHwnd_ = 0;
    // On X11, whether the focus is on one of our windows, as the server last
    // said; asked again after a focus event or a window made or destroyed.
    bool focusOurs_ = false;
    bool focusUnknown_ = true;
    std::vector<uint16_t> order_;   // windowed mode: front to back, as last stacked
    ScreenView lastScreen_;
    // On X11: one staging segment for all windows, made with the first.
    std::unique_ptr<X11ShmStaging> staging_;
    bool stagingTried_ = false;
    // Scratch, kept to avoid reallocating.
    std::vector<Patch> patches_;
    std::vector<IRect> pieces_;
    std::vector<IRect> together_;   // a present's pieces of all patches, top to bottom
    std::vector<uint32_t> row_;
    std::vector<SDL_Rect> rects_;
    // What was sent, for WIN16_PRESENT_COUNT (see docs/benchmarks.md).
    uint64_t pixelsSent_ = 0;
    uint64_t puts_ = 0;
};

}  // namespace win16::sdl
