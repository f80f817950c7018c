// The X connection beneath SDL's video: its descriptor, so that waiting can
// poll() it directly, the X windows behind SDL's, and a watch for its loss.
// Xlib's default reaction to a lost connection is to exit with 1, and SDL,
// asked to go on with a dead connection, crashes or waits for ever; the
// handler installed here ends the process at once instead, with the
// display-lost line and the no-display status. A late protocol error such as
// BadWindow during tear-down is no reason to end, and is ignored.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "win16/geometry.h"

typedef struct _XDisplay Display;
typedef unsigned long XID;
typedef union _XEvent XEvent;

namespace win16::sdl {

class X11Link {
public:
    // Installs the handlers; safe before any connection exists.
    static void WatchForLoss();

    // The link of `window`'s display, or nothing when SDL does not run on X11.
    static std::optional<X11Link> Of(SDL_Window* window);

    // The X window behind an SDL window (0 when it has none).
    static XID WindowOf(SDL_Window* window);

    // Ends the process as a lost connection does (poll() saw it hang up).
    [[noreturn]] static void Lost();

    Display* Connection() const { return display_; }
    // The deepest TrueColor visual of the screen, when its default visual
    // has a colour map instead (an 8-bit display): windows made with it
    // show the screen's colours as they are.
    std::optional<unsigned long> TrueColourVisual() const;

    // Waits until the server has handled every request sent so far.
    void Sync() const;
    // Sends the requests Xlib holds and reads nothing (XFlush reads too).
    void Send() const;
    // Xlib holds events already read (it reads whatever precedes a reply it
    // waits for): the descriptor no longer shows them to poll().
    bool HasQueued() const;
    // Reads what the server sent and drops the staging's completion events
    // (the server's word that it read a put) from the front of it: whether
    // anything else is left for SDL's pump, which reads the connection three
    // times more.
    bool ReadAllButCompletions() const;
    // How many bytes XCB has read from the server so far. Writing, it
    // reads whatever the server sent meanwhile; the events among them no
    // longer show on the descriptor, nor in Xlib's queue until it is asked.
    uint64_t BytesRead() const;
    int Fd() const { return fd_; }

    // The root window's rectangle, asked of the server, and its monitors
    // (none when the server does not tell them).
    IRect Root() const;
    std::vector<IRect> Monitors() const;
    // Asks for the events that tell of a new layout, and tells them.
    void WatchLayout();
    bool ChangesLayout(const XEvent& event) const;

    // The window that has the input focus, asked of the server (0 for none, or
    // for the window beneath the pointer).
    XID FocusWindow() const;
    // The focus moved (an event that says so).
    static bool ChangesFocus(const XEvent& event);

    // The pointer's true position on the root window, asked of the server.
    // (SDL's global mouse state is a cache that a warp by another program,
    // or by us, leaves stale.)
    std::optional<IPoint> PointerOnRoot() const;

private:
    X11Link(Display* display, int fd) : display_(display), fd_(fd) {}
    Display* display_ = nullptr;
    int fd_ = -1;
    int randrEvents_ = -1;   // RandR's first event code, when it is there
    int shmCompletion_ = -1;   // MIT-SHM's completion event, when it is there
};

}  // namespace win16::sdl
