#include "win16/backend/sdl/x11_link.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace win16::sdl {
namespace {

bool connectionLost = false;

int OnIoError(Display*) {
    connectionLost = true;
    return 0;
}

// Returning (instead of exiting) leaves the display marked dead: Xlib then
// answers every further call on it without touching the socket.
void OnIoErrorExit(Display*, void*) { connectionLost = true; }

// A protocol error (a request about a window that is already gone) is no
// reason to end the task.
int OnProtocolError(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::optional<X11Link> X11Link::Of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    Display* display = info.info.x11.display;
    XSetIOErrorHandler(OnIoError);
    XSetIOErrorExitHandler(display, OnIoErrorExit, nullptr);
    XSetErrorHandler(OnProtocolError);
    return X11Link(display, ConnectionNumber(display));
}

std::optional<IPoint> X11Link::PointerOnRoot() const {
    if (connectionLost) return std::nullopt;
    Window root, child;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x, &y, &buttons))
        return std::nullopt;   // the pointer is on another screen of the display
    return IPoint{rootX, rootY};
}

bool X11Link::Lost() { return connectionLost; }
void X11Link::MarkLost() { connectionLost = true; }

}  // namespace win16::sdl
