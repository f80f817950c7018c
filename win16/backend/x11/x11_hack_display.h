// The desktop backend as another saver's hack: the win16 screen drawn into
// a window someone else made and owns (the root, or a window given by its
// id, as a saver daemon hands its hacks), at that window's size. Nothing is
// grabbed and no input is asked for on it: the window's owner holds the
// screen and the keyboard, and the module, hearing nothing, never asks for
// a password. The window's resizes are followed (the screen scaled to its
// size), what the server exposes is drawn again, and the window going ends
// the task as a signal to stop does.
//
// A window that does not exist, or that cannot be drawn in, ends the
// process at once with one line and the no-display status: there is no
// full-screen window to fall back to.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "win16/backend/native/desktop_output.h"
#include "win16/backend/native/desktop_display.h"
#include "win16/backend/x11/x11_image.h"
#include "win16/backend/x11/x11_link.h"

namespace win16::native {

class X11HackDisplay final : public DesktopDisplay {
public:
    // The display drawing into the window `output` names (its Hack() holds).
    static std::unique_ptr<X11HackDisplay> Open(std::unique_ptr<X11Link> link, const DesktopOutput& output,
                                                const MonotonicClock& clock);
    ~X11HackDisplay() override;

    ISize ScreenSize() override { return screen_; }
    void Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info) override;
    void Wait(std::optional<uint64_t> deadlineMs) override;
    // The pointer is not ours to hear of: it stays where the task saw it first.
    IPoint CursorPos() override { return {screen_.width / 2, screen_.height / 2}; }
    void SetCursorPos(IPoint) override {}
    void GiveScreenBack() override;

private:
    X11HackDisplay(std::unique_ptr<X11Link> link, XID window, ISize size, const MonotonicClock& clock);
    // Takes in every event there is; true when input was posted.
    bool TakeEvents(bool displayReady);
    // Sends `areas` (the window's coordinates) as the screen shows them,
    // scaled to the window's size.
    void Send(std::span<const IRect> areas);
    // The window's rectangle that shows the screen's `r`.
    IRect InWindow(const IRect& r) const;

    std::unique_ptr<X11Link> link_;
    XID window_;
    ISize screen_;    // the window's size at the start: the win16 screen
    ISize size_;      // the window's size now
    const MonotonicClock& clock_;
    std::unique_ptr<X11Image> image_;
    ScreenView last_;
    bool shown_ = false;       // the first present went out
    bool focusTold_ = false;   // the task was told its screen is in front
    bool gone_ = false;        // the window was destroyed, or the screen given back
    bool endPosted_ = false;
    uint64_t bytesTakenIn_ = 0;
    // Scratch: the screen scaled to the window, filled only where sent.
    std::vector<uint32_t> scaled_;
    std::vector<IRect> areas_;
};

}  // namespace win16::native
