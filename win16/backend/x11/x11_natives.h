// The native windows on X11, made and shown by our own Xlib code on the
// backend's own connection.
//
// Saver windows are override-redirect (no window manager moves, decorates
// or stacks them), named after the program, black beneath what they show,
// and held by the saver hold (x11_saver_hold.h). Windowed ones are plain
// top-level windows the window manager knows (x11_wm_hints.h): titled with
// their caption, undecorated, kept above others when top-most, dialogs of
// their owner's window when owned. Every window asks for its keys, buttons, motion,
// crossings, focus changes and exposures; a saver window for its
// visibility and structure too.
//
// Each window is shown by the presenter chosen as it is made: through one
// staging segment shared with the server for all windows
// (x11_staged_presenter.h) where the pixels are 0x00RRGGBB words and the
// server shares memory with us, else through converted images
// (x11_image.h). What the server exposes is sent again, read from the
// screen: no window keeps a picture of its own.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win16/backend/native/native_windows.h"
#include "win16/backend/native/presenter.h"
#include "win16/backend/x11/x11_link.h"
#include "win16/backend/x11/x11_saver_hold.h"
#include "win16/backend/x11/x11_server_drawing.h"
#include "win16/backend/x11/x11_shm_staging.h"
#include "win16/backend/x11/x11_wm_hints.h"

namespace win16::native {

class X11Natives final : public NativeSystem {
public:
    // `x11` must outlive this; `program` names the saver's windows and any
    // message.
    X11Natives(const X11Link& x11, std::string program);
    ~X11Natives() override;

    Handle Make(const IRect& view, NativeRole role, const NativeLabel& label) override;
    void Relabel(Handle window, const NativeLabel& label) override;
    std::vector<NativeRequest> TakeRequests() override { return std::move(requests_); }
    void Move(Handle window, const IRect& view) override;
    void Destroy(Handle window) override;
    void Show(Handle window, const ScreenView& screen, std::span<const IRect> damage, NativeFill fill) override;
    void Raise(std::span<const Handle> frontToBack) override;
    void Focus(Handle window) override;
    bool HasFocus() override;
    void HideCursor(bool hidden) override;
    void Hold(std::span<const Handle> windows, uint64_t nowMs) override;
    void LetGo() override { hold_.End(); }

    // An event of the connection: what the server exposed is shown again,
    // focus changes are noted, and the saver's hold hears of it.
    void OnEvent(const XEvent& event, uint64_t nowMs);
    // Puts right what the events lost the hold (see SaverHold::Restore).
    void Restore(uint64_t nowMs, bool lookNow = false, const InputGrab::Meanwhile& meanwhile = {}) {
        hold_.Restore(nowMs, lookNow, meanwhile);
    }
    std::optional<uint64_t> NextHoldWakeMs() const { return hold_.NextWakeMs(); }
    // Keyboard and pointer are grabbed by the saver's window: every move of
    // the pointer, anywhere, comes to us as an event.
    bool PointerHeld() const { return hold_.Holding() && hold_.InputHeld(); }
    bool Holding() const { return hold_.Holding(); }
    // The server's own drawing of the saver's windows.
    ServerScreen* ServerDrawing() { return &server_; }
    // What the server's drawing held back goes out (before the wait).
    void SendDrawing() { server_.Send(); }
    // Where the win16 screen lies on the root, and its factor: the windows'
    // views are in device pixels from the screen's origin.
    void ShowScreenAt(const DisplayScale& scale) {
        scale_ = scale;
        ServeSavers();
    }
    const DisplayScale& Scale() const { return scale_; }

private:
    struct Native {
        XID xid = 0;
        IRect view;
        NativeRole role = NativeRole::Plain;
        XID owner = 0;   // windowed mode: the X window of its owner's, as the manager was told
        // The number of the first request of its latest showing whole: an
        // expose the server made before that is mended by it.
        unsigned long wholeFrom = 0;
        // Through the staging segment, else through an image of its own.
        std::unique_ptr<Presenter> presenter;
    };

    XID MakeWindow(const IRect& view, NativeRole role, const NativeLabel& label = {});
    XID OwnerOf(const NativeLabel& label) const;
    // Ready to be shown: its presenter chosen, the segment's or an image
    // of its own.
    void Serve(Native& w);
    // The saver window that was `gone`, made again and shown whole.
    XID Remake(XID gone);
    Native* Find(XID xid);
    // The server draws on the saver windows there are now.
    void ServeSavers();
    // Sends what `area` (screen coordinates) shows that the window's black
    // background lacks.
    void ShowOverBlack(Native& w, const ScreenView& screen, const IRect& area);

    IRect OnRoot(const IRect& view) const { return view.Offset(scale_.device.left, scale_.device.top); }

    const X11Link& x11_;
    std::string program_;
    DisplayScale scale_;
    X11Link::WindowVisual visual_;
    unsigned long colormap_ = 0;   // ours, for a visual other than the default
    unsigned long black_ = 0;
    unsigned long blankCursor_ = 0;
    X11WmHints wm_;
    std::vector<NativeRequest> requests_;   // what the window manager asked since the last look
    bool cursorHidden_ = false;
    SaverHold hold_;
    std::map<Handle, Native> windows_;
    Handle nextHandle_ = 1;
    // Whether the focus is on one of our windows, as the server last said;
    // asked again after a focus event or a window made or focused.
    bool focusOurs_ = false;
    bool focusUnknown_ = true;
    ScreenView lastScreen_;
    // One staging segment for all windows, made with the first.
    std::unique_ptr<X11ShmStaging> staging_;
    bool stagingTried_ = false;
    X11ServerDrawing server_;
    // Scratch, kept to avoid reallocating.
    std::vector<IRect> pieces_;
};

}  // namespace win16::native
