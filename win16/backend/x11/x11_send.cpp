// Sending what Xlib holds without reading: apart from the rest of the link,
// since Xlib's internal header defines min and max as macros.
#include "win16/backend/x11/x11_link.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlibint.h>
#include <xcb/xcb.h>
#undef min
#undef max

namespace win16::native {

void X11Link::Send() const {
    // XFlush reads the connection after writing, and finds nothing there
    // nearly every time; the wait reads when poll() says there is something.
    LockDisplay(display_);
    _XSend(display_, nullptr, 0);
    UnlockDisplay(display_);
}

uint64_t X11Link::BytesRead() const { return xcb_total_read(XGetXCBConnection(display_)); }

bool X11Link::HasQueued() const { return XEventsQueued(display_, QueuedAlready) > 0; }

}  // namespace win16::native
