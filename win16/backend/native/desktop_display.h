// What the desktop backend shows the win16 screen on and takes its input
// from: the X server through our own Xlib code (x11_display.h), or SDL's
// video on any other display (sdl_display.h). The backend itself keeps the
// clocks, the sound and the signals.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

#include "win16/backend.h"
#include "win16/backend/native/end_signals.h"
#include "win16/input.h"

namespace win16::native {

// Monotonic milliseconds since the backend opened.
class MonotonicClock {
public:
    uint64_t NowMs() const {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class DesktopDisplay {
public:
    virtual ~DesktopDisplay() = default;
    virtual ISize ScreenSize() = 0;
    virtual void Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info) = 0;
    // Takes in what the display and the signal pipe bring until input has
    // been posted or the clock reaches `deadlineMs` (Backend::WaitForInput).
    virtual void Wait(std::optional<uint64_t> deadlineMs) = 0;
    virtual IPoint CursorPos() = 0;
    virtual void SetCursorPos(IPoint p) = 0;
    // The windows go and the input is let go; once the server has taken
    // them down, the screen shows what it showed before. Presenting and
    // waiting do nothing afterwards.
    virtual void GiveScreenBack() = 0;
    // Whether a saver on this display holds the screen and the input
    // against every other program (no compositor of Wayland lets a client
    // do so: only the compositor can lock its session).
    virtual bool CanLockSession() const { return true; }
    // The display's own drawing of the saver's screen, where it offers one.
    virtual ServerScreen* ServerDrawing() { return nullptr; }
};

// A signal that came since the last look, posted as the task's end; true
// when one was.
inline bool PostEndSignal() {
    auto signal = TakeEndSignal();
    if (!signal) return false;
    PostInput(EndRequest{*signal});
    return true;
}

}  // namespace win16::native
