// The desktop backend on X11: the win16 screen shown, and its input taken,
// by our own Xlib code on a connection of the backend's own. No library's
// video or event handling stands between: the saver's hold on the screen
// and the input is ours alone (x11_saver_hold.h).
//
// The win16 screen is the primary monitor as it was at the start, at the
// factor the desktop asks for (display_scale.h); the saver's windows follow
// the root and the monitors through every change (what lies beyond the
// win16 screen shows black). Waiting sleeps in poll() on the connection
// and the signal pipe, and every event Xlib has is read each wake.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win16/backend/native/desktop_display.h"
#include "win16/backend/native/native_windows.h"
#include "win16/backend/native/scaled_screen.h"
#include "win16/backend/x11/x11_input.h"
#include "win16/backend/x11/x11_link.h"
#include "win16/backend/x11/x11_natives.h"

namespace win16::native {

class X11Display final : public DesktopDisplay {
public:
    X11Display(std::unique_ptr<X11Link> link, const std::string& program, const MonotonicClock& clock);
    ~X11Display() override;

    ISize ScreenSize() override { return scale_.Logical(); }
    void Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info) override;
    void Wait(std::optional<uint64_t> deadlineMs) override;
    IPoint CursorPos() override;
    void SetCursorPos(IPoint p) override;
    void GiveScreenBack() override;
    ServerScreen* ServerDrawing() override { return natives_.ServerDrawing(); }

private:
    // What poll() found ready to read.
    struct Ready {
        bool display = false;
        bool signal = false;
    };

    // Reads every event there is (first from the connection when it is
    // ready), then puts right what they asked of the hold and the layout;
    // true when input was posted.
    bool TakeEvents(bool displayReady);
    bool Dispatch(XEvent& event);
    // A pointer event's place: the latest known position of the pointer.
    // In saver mode, a place on another monitor is
    // brought onto the win16 screen (DisplayScale::OntoScreen): wrapped for
    // a move, else to the edge.
    IPoint PointerAt(int rootX, int rootY, bool move = false);
    IPoint Win16Place(IPoint onRoot, bool move) const;
    bool PostMotion();
    void FollowLayout(uint64_t nowMs);
    // Whether the hold is due its look now.
    bool HoldDue() const;
    // Sleeps until the display or the signal pipe has something, or `ms`.
    Ready Sleep(int ms);

    std::unique_ptr<X11Link> link_;
    const MonotonicClock& clock_;
    // The win16 screen: a monitor of the root at the start, and its factor.
    DisplayScale scale_;
    std::optional<ScaledScreen> scaled_;   // at a factor above 1
    bool saverMode_ = false;   // as last presented
    X11Natives natives_;
    X11Input input_;
    std::optional<NativeWindows> windows_;
    bool layoutChanged_ = false;   // the displays' layout changed since the last look
    // The root window's size changed (an event says so): asked again. The
    // server announces every new size; monitors a client sets it does not.
    bool rootChanged_ = false;
    IRect root_;
    uint64_t layoutLookedMs_ = 0;
    // What XCB had read from the display when its events were last taken in.
    uint64_t bytesTakenIn_ = 0;
    // Successive moves of one wake go to the platform as the latest of them.
    std::optional<IPoint> motion_;
    std::vector<InputEvent> keys_;   // scratch: what a key event makes
    IPoint lastCursor_;
    IPoint lastOnRoot_;   // the same on the root, as the server told it
    bool cursorKnown_ = false;   // lastCursor_ still holds
    uint64_t cursorAskedMs_ = 0;
};

}  // namespace win16::native
