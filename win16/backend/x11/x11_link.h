// The backend's own connection to the X server: its descriptor, so that
// waiting can poll() it directly, the root window and its monitors, the
// focus and the pointer, and a watch for its loss. Xlib's default reaction
// to a lost connection is to exit with 1; the handler installed here ends
// the process at once instead, with the display-lost line and the
// no-display status. A late protocol error (BadWindow about a window another
// client destroyed, BadMatch about one it reparented) is no reason to end,
// and is ignored.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win16/backend/native/display_scale.h"
#include "win16/geometry.h"

typedef struct _XDisplay Display;
typedef unsigned long XID;
typedef union _XEvent XEvent;

namespace win16::native {

class X11Link {
public:
    // Installs the handlers; safe before any connection exists.
    static void WatchForLoss();

    // Connects to the display DISPLAY names; null, with the reason in
    // `whyNot`, when no server answers there.
    static std::unique_ptr<X11Link> Open(std::string& whyNot);
    ~X11Link();
    X11Link(const X11Link&) = delete;
    X11Link& operator=(const X11Link&) = delete;

    // Ends the process as a lost connection does (poll() saw it hang up).
    [[noreturn]] static void Lost();

    Display* Connection() const { return display_; }
    XID RootId() const;
    int Fd() const { return fd_; }

    // What the backend's windows are made with: the screen's default visual
    // when it has channels of red, green and blue, else (an 8-bit display
    // with a colour map) its deepest TrueColor visual, whose windows show the
    // screen's colours as they are and need a colour map of their own.
    struct WindowVisual {
        void* visual = nullptr;   // the Visual (Xlib stays out of headers)
        int depth = 0;
        bool own = false;   // not the default: the windows need their colour map
    };
    WindowVisual ChooseVisual() const;

    // Waits until the server has handled every request sent so far.
    void Sync() const;
    // Sends the requests Xlib holds and reads nothing (XFlush reads too).
    void Send() const;
    // Xlib holds events already read (it reads whatever precedes a reply it
    // waits for): the descriptor no longer shows them to poll().
    bool HasQueued() const;
    // Reads what the server sent, without waiting: whether any event is
    // queued now.
    bool ReadWaiting() const;
    // How many bytes XCB has read from the server so far. Writing, it
    // reads whatever the server sent meanwhile; the events among them no
    // longer show on the descriptor, nor in Xlib's queue until it is asked.
    uint64_t BytesRead() const;
    // The staging segment's word that the server read a put: nothing to
    // act on.
    bool IsCompletion(const XEvent& event) const;

    // The root window's rectangle, asked of the server, and its monitors
    // (none when the server does not tell them).
    IRect Root() const;
    std::vector<IRect> Monitors() const;
    // The same, with which is the primary.
    std::vector<MonitorArea> MonitorAreas() const;
    // The X resources the desktop set (the root's RESOURCE_MANAGER as it
    // was on connecting), empty when none.
    std::string_view Resources() const;
    // Asks for the events that tell of a new layout, and tells them.
    void WatchLayout();
    bool ChangesLayout(const XEvent& event) const;

    // The window that has the input focus, asked of the server (0 for none, or
    // for the window beneath the pointer).
    XID FocusWindow() const;

    // The pointer's true position on the root window, asked of the server;
    // nothing while it is on another X screen of the display.
    std::optional<IPoint> PointerOnRoot() const;
    void WarpPointer(IPoint onRoot) const;

private:
    X11Link(Display* display, int fd) : display_(display), fd_(fd) {}
    Display* display_ = nullptr;
    int fd_ = -1;
    int randrEvents_ = -1;   // RandR's first event code, when it is there
    int shmCompletion_ = -1;   // MIT-SHM's completion event, when it is there
};

}  // namespace win16::native
