// Sending what Xlib holds without reading: apart from the rest of the link,
// since Xlib's internal header defines min and max as macros.
#include "win16/backend/sdl/x11_link.h"

#include <X11/Xlibint.h>
#undef min
#undef max

namespace win16::sdl {

void X11Link::Send() const {
    // XFlush reads the connection after writing, and finds nothing there
    // nearly every time; the wait reads when poll() says there is something.
    LockDisplay(display_);
    _XSend(display_, nullptr, 0);
    UnlockDisplay(display_);
}

bool X11Link::HasQueued() const { return XEventsQueued(display_, QueuedAlready) > 0; }

bool X11Link::ReadAllButCompletions() const {
    if (XEventsQueued(display_, QueuedAfterReading) == 0) return false;
    if (shmCompletion_ < 0) return true;
    XEvent event;
    while (XCheckTypedEvent(display_, shmCompletion_, &event)) {
    }
    return XEventsQueued(display_, QueuedAlready) > 0;
}

}  // namespace win16::sdl
