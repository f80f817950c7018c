// The desktop backend on displays other than X11 (Wayland, or a video
// driver the user names with SDL_VIDEODRIVER): SDL's video shows the
// screen, in the windows of sdl_natives.h, and SDL's events are its input.
// The screen is the union of SDL's displays.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "win16/backend/native/desktop_display.h"
#include "win16/backend/native/native_windows.h"
#include "win16/backend/sdl/sdl_natives.h"

namespace win16::native {

class SdlDisplay final : public DesktopDisplay {
public:
    // Starts SDL's video with `drivers` (a hint as SDL takes it; empty: the
    // user's choice); null, with the reason in `whyNot`, when it cannot
    // show anything.
    static std::unique_ptr<SdlDisplay> Open(const std::string& program, const std::string& drivers,
                                            const MonotonicClock& clock, std::string& whyNot);
    ~SdlDisplay() override;

    ISize ScreenSize() override { return {area_.Width(), area_.Height()}; }
    bool CanLockSession() const override { return !wayland_; }
    void Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info) override;
    void Wait(std::optional<uint64_t> deadlineMs) override;
    IPoint CursorPos() override;
    void SetCursorPos(IPoint p) override;
    void GiveScreenBack() override { windows_.reset(); }

private:
    SdlDisplay(const std::string& program, IRect area, std::vector<IRect> displays, const MonotonicClock& clock);
    // Drains SDL's queue into the platform; true when anything was posted.
    bool PumpEvents();
    bool Translate(const SDL_Event& event);

    const MonotonicClock& clock_;
    IRect area_;   // union of the displays, global coordinates
    bool wayland_ = false;   // through SDL's Wayland video
    bool saverMode_ = false;
    // Wayland: what the pointer's reports are moved by, set by the first.
    std::optional<IPoint> pointerBias_;
    SdlNatives natives_;
    std::optional<NativeWindows> windows_;
    IPoint lastCursor_;
    bool cursorKnown_ = false;   // lastCursor_ still holds
    uint64_t cursorAskedMs_ = 0;
};

}  // namespace win16::native
