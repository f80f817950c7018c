// The X connection beneath SDL's video: its descriptor, so that waiting can
// poll() it directly, and a watch for its loss. Xlib's default reaction to a
// lost connection, or to a late protocol error such as BadWindow during
// tear-down, is to exit the process with 1; the handlers installed here
// return instead, so that the task still ends with its own exit status.
#pragma once

#include <SDL.h>

#include <optional>

#include "win16/geometry.h"

typedef struct _XDisplay Display;

namespace win16::sdl {

class X11Link {
public:
    // The link of `window`'s display, or nothing when SDL does not run on X11.
    static std::optional<X11Link> Of(SDL_Window* window);

    int Fd() const { return fd_; }

    // The pointer's true position on the root window, asked of the server.
    // (SDL's global mouse state is a cache that a warp by another program,
    // or by us, leaves stale.)
    std::optional<IPoint> PointerOnRoot() const;

    // The connection has failed (Xlib reported an I/O error, or poll() saw
    // the descriptor hang up). From then on nothing may be sent to it.
    static bool Lost();
    static void MarkLost();

private:
    X11Link(Display* display, int fd) : display_(display), fd_(fd) {}
    Display* display_ = nullptr;
    int fd_ = -1;
};

}  // namespace win16::sdl
