// Sending what Xlib holds without reading: apart from the rest of the link,
// since Xlib's internal header defines min and max as macros.
#include "win16/backend/sdl/x11_link.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlibint.h>
#include <xcb/xcb.h>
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

uint64_t X11Link::BytesRead() const { return xcb_total_read(XGetXCBConnection(display_)); }

bool X11Link::HasQueued() const { return XEventsQueued(display_, QueuedAlready) > 0; }

bool X11Link::ReadAllButCompletions() const {
    if (XEventsQueued(display_, QueuedAfterReading) == 0) return false;
    if (shmCompletion_ < 0) return true;
    // Only what was read is looked at: a search of the queue that finds
    // nothing (XCheckTypedEvent's) reads the connection and flushes again,
    // three empty reads a wake. A completion behind other events is left for
    // SDL's pump, which passes it on unheeded.
    XEvent event;
    while (XEventsQueued(display_, QueuedAlready) > 0) {
        XPeekEvent(display_, &event);
        if (event.type != shmCompletion_) return true;
        XNextEvent(display_, &event);
    }
    return false;
}

}  // namespace win16::sdl
