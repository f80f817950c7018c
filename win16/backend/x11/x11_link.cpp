/*
 * Owns one connection to the X server and carries the queries and requests made on it: visuals,
 * monitors, layout changes, focus and pointer. Open installs the error handlers before it
 * connects, and the destructor closes the connection, so whatever uses it must be released first.
 * Protocol errors are swallowed, so a failed request shows only in what a call returns, while a
 * lost connection ends the process. WatchLayout must run before ChangesLayout can recognise RandR
 * events, since it stores their event base.
 */
#include "win16/backend/x11/x11_link.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrandr.h>

#include <cstdlib>

#include "win16/backend/native/process_end.h"

namespace win16::native {
namespace {

// Xlib does not expect this handler to return: it would end the process itself. Lost does so
// first, with the reason and status of its own.
int OnIoError(Display*) { X11Link::Lost(); }

// A protocol error (a request about a window that is already gone) is no
// reason to end the task.
int OnProtocolError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// Xlib keeps these handlers for the whole process, not for one connection. Without the second, its
// default handler would end the program on any protocol error.
void X11Link::WatchForLoss() {
    XSetIOErrorHandler(OnIoError);
    XSetErrorHandler(OnProtocolError);
}

void X11Link::Lost() { EndAtOnce(EndReason::NoDisplay, "display connection lost"); }

std::unique_ptr<X11Link> X11Link::Open(std::string& whyNot) {
    WatchForLoss();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const char* name = std::getenv("DISPLAY");
        // DISPLAY may be unset, and a string must not be built from a null pointer.
        whyNot = std::string("cannot open display \"") + (name ? name : "") + "\"";
        return nullptr;
    }
    std::unique_ptr<X11Link> link(new X11Link(display, ConnectionNumber(display)));
    // The server assigns extension event numbers at run time, so the completion event is known
    // only as the base plus an offset. Without the extension shmCompletion_ is left as it was, and
    // IsCompletion takes a negative value to mean there is none.
    if (XShmQueryExtension(display)) link->shmCompletion_ = XShmGetEventBase(display) + ShmCompletion;
    return link;
}

X11Link::~X11Link() { XCloseDisplay(display_); }

XID X11Link::RootId() const { return DefaultRootWindow(display_); }

// Prefers the default visual when it has direct colour channels. Otherwise it takes the deepest
// TrueColor visual of the screen, the first one listed if several are as deep, and sets the last
// field to true. With no TrueColor visual at all the default comes back, and X11Image::For refuses
// it if it has no channel masks.
X11Link::WindowVisual X11Link::ChooseVisual() const {
    const int screen = DefaultScreen(display_);
    Visual* standard = DefaultVisual(display_, screen);
    if (standard->c_class == TrueColor || standard->c_class == DirectColor)
        return {standard, DefaultDepth(display_, screen), false};
    XVisualInfo wanted{};
    wanted.screen = screen;
    wanted.c_class = TrueColor;
    int n = 0;
    XVisualInfo* found = XGetVisualInfo(display_, VisualScreenMask | VisualClassMask, &wanted, &n);
    WindowVisual best{standard, DefaultDepth(display_, screen), false};
    int depth = 0;
    for (int i = 0; found && i < n; ++i)
        if (found[i].depth > depth) {
            depth = found[i].depth;
            best = {found[i].visual, found[i].depth, true};
        }
    if (found) XFree(found);
    return best;
}

// Waits until the server has handled every request sent so far. False keeps the events that arrive
// meanwhile in the queue.
void X11Link::Sync() const { XSync(display_, False); }

// Reads what the socket already holds without blocking and without flushing our own requests.
// Events queued earlier count too, so true does not prove that something new was read.
bool X11Link::ReadWaiting() const { return XEventsQueued(display_, QueuedAfterReading) > 0; }

bool X11Link::IsCompletion(const XEvent& event) const { return shmCompletion_ >= 0 && event.type == shmCompletion_; }

// Asks the server each time, at the cost of a round trip, rather than using the size Xlib
// remembers from the connection's start. A failure gives a default IRect.
IRect X11Link::Root() const {
    Window root;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display_, DefaultRootWindow(display_), &root, &x, &y, &width, &height, &border, &depth))
        return {};
    return IRect::FromSize(0, 0, static_cast<int>(width), static_cast<int>(height));
}

// True asks for active monitors only. The list is empty when RandR is absent or the query gives
// nothing, so callers must cope with no monitors.
std::vector<MonitorArea> X11Link::MonitorAreas() const {
    std::vector<MonitorArea> monitors;
    int base = 0, error = 0;
    if (!XRRQueryExtension(display_, &base, &error)) return monitors;
    int n = 0;
    XRRMonitorInfo* info = XRRGetMonitors(display_, DefaultRootWindow(display_), True, &n);
    for (int i = 0; info && i < n; ++i)
        monitors.push_back(
            {IRect::FromSize(info[i].x, info[i].y, info[i].width, info[i].height), info[i].primary != 0});
    if (info) XRRFreeMonitors(info);
    return monitors;
}

std::vector<IRect> X11Link::Monitors() const {
    std::vector<IRect> rects;
    for (const MonitorArea& m : MonitorAreas()) rects.push_back(m.rect);
    return rects;
}

// The view points into memory that Xlib owns, so it must not be used after the link is gone. No
// resource string gives an empty view.
std::string_view X11Link::Resources() const {
    const char* resources = XResourceManagerString(display_);
    return resources ? resources : "";
}

void X11Link::WatchLayout() {
    Window root = DefaultRootWindow(display_);
    // Added to what is asked for on the root already, never in its place.
    XWindowAttributes attributes;
    // X keeps one event mask for each client and window, and XSelectInput replaces it whole;
    // your_event_mask is this client's own part.
    if (XGetWindowAttributes(display_, root, &attributes))
        XSelectInput(display_, root, attributes.your_event_mask | StructureNotifyMask);
    int error = 0;
    if (XRRQueryExtension(display_, &randrEvents_, &error))
        XRRSelectInput(display_, root, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    else
        randrEvents_ = -1;
}

// True when the event means the root or its outputs changed. A ConfigureNotify for any other
// window is not a layout change.
bool X11Link::ChangesLayout(const XEvent& event) const {
    if (event.type == ConfigureNotify) return event.xconfigure.window == DefaultRootWindow(display_);
    if (randrEvents_ < 0) return false;
    if (event.type == randrEvents_ + RRScreenChangeNotify || event.type == randrEvents_ + RRNotify) {
        // Xlib's remembered screen size stays stale until it is shown the event. The cast is there
        // only because the call takes a non-const pointer.
        XRRUpdateConfiguration(const_cast<XEvent*>(&event));
        return true;
    }
    return false;
}

XID X11Link::FocusWindow() const {
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(display_, &focus, &revertTo);
    // PointerRoot is a special value, not a window, so it becomes 0, the same as no focus at all.
    return focus == PointerRoot ? 0 : focus;
}

std::optional<IPoint> X11Link::PointerOnRoot() const {
    Window root, child;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x, &y, &buttons))
        return std::nullopt;   // the pointer is on another screen of the display
    return IPoint{rootX, rootY};
}

void X11Link::WarpPointer(IPoint onRoot) const {
    // With None as the source the pointer moves wherever it was, and with the root as destination
    // the coordinates are absolute. The request is only buffered here until the output is next
    // flushed.
    XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, onRoot.x, onRoot.y);
}

}  // namespace win16::native
