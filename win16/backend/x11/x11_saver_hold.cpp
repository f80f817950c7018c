#include "win16/backend/x11/x11_saver_hold.h"

#include <X11/Xlib.h>

#include <algorithm>

namespace win16::native {
namespace {

// The look that stands in for an event that never came.
constexpr uint64_t kLookMs = 1000;

// What the covers on the other screens ask for: their own changes.
constexpr long kCoverEvents = VisibilityChangeMask | StructureNotifyMask;

// The window an event of the structure kind is about, and the window it was
// reported on (the window itself, or its parent for SubstructureNotify).
struct About {
    XID window = 0;
    XID reportedOn = 0;
};

About AboutOf(const XEvent& e) {
    switch (e.type) {
        case MapNotify: return {e.xmap.window, e.xmap.event};
        case UnmapNotify: return {e.xunmap.window, e.xunmap.event};
        case ConfigureNotify: return {e.xconfigure.window, e.xconfigure.event};
        case ReparentNotify: return {e.xreparent.window, e.xreparent.event};
        case DestroyNotify: return {e.xdestroywindow.window, e.xdestroywindow.event};
        case CirculateNotify: return {e.xcirculate.window, e.xcirculate.event};
        case VisibilityNotify: return {e.xvisibility.window, e.xvisibility.window};
        case FocusOut: return {e.xfocus.window, e.xfocus.window};
        case LeaveNotify: return {e.xcrossing.window, e.xcrossing.window};
        default: return {};
    }
}

}  // namespace

void SaverHold::Begin(std::vector<Place> windows, uint64_t nowMs) {
    if (windows.empty()) return;
    const bool first = windows_.empty();
    windows_ = std::move(windows);
    if (first) {
        WatchRoots(true);
        CoverOtherScreens();
        lastLook_ = nowMs;
    }
    Raise();
    grab_.Hold(windows_.front().window, nowMs);
}

void SaverHold::End() {
    grab_.Release();
    if (windows_.empty()) return;
    WatchRoots(false);
    Display* d = x11_.Connection();
    for (const Cover& c : covers_) XDestroyWindow(d, c.window);
    XFlush(d);
    covers_.clear();
    windows_.clear();
    raise_ = refocus_ = regrab_ = false;
}

void SaverHold::WatchRoots(bool watch) {
    // Added to what is asked for on each root, or taken from it again.
    Display* d = x11_.Connection();
    for (int screen = 0; screen < ScreenCount(d); ++screen) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, RootWindow(d, screen), &a)) continue;
        long mask = watch ? a.your_event_mask | SubstructureNotifyMask : a.your_event_mask & ~SubstructureNotifyMask;
        XSelectInput(d, RootWindow(d, screen), mask);
    }
}

XID SaverHold::MakeCover(int screen) {
    Display* d = x11_.Connection();
    XSetWindowAttributes a{};
    a.override_redirect = True;   // no window manager places or decorates it
    a.background_pixel = BlackPixel(d, screen);
    a.event_mask = kCoverEvents;
    XID w = XCreateWindow(d, RootWindow(d, screen), 0, 0, DisplayWidth(d, screen), DisplayHeight(d, screen), 0,
                          CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &a);
    XMapRaised(d, w);
    return w;
}

void SaverHold::CoverOtherScreens() {
    Display* d = x11_.Connection();
    for (int screen = 0; screen < ScreenCount(d); ++screen) {
        if (screen == DefaultScreen(d)) continue;
        covers_.push_back({MakeCover(screen), screen});
    }
}

void SaverHold::Raise() {
    Display* d = x11_.Connection();
    XRaiseWindow(d, windows_.back().window);
    if (windows_.size() > 1) {
        std::vector<Window> topFirst;
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) topFirst.push_back(it->window);
        XRestackWindows(d, topFirst.data(), static_cast<int>(topFirst.size()));
    }
    for (const Cover& c : covers_) XRaiseWindow(d, c.window);
    raise_ = false;
}

void SaverHold::Lapsed(bool first) {
    raise_ = true;
    if (first) refocus_ = regrab_ = true;
}

void SaverHold::OnOwnWindow(const XEvent& e, XID& window, const IRect& place, int screen, bool first,
                            uint64_t nowMs) {
    Display* d = x11_.Connection();
    const bool cover = screen >= 0;
    switch (e.type) {
        case UnmapNotify:
            XMapRaised(d, window);
            Lapsed(first);
            break;
        case MapNotify:
            Lapsed(first);
            break;
        case ConfigureNotify: {
            const XConfigureEvent& c = e.xconfigure;
            if (IRect::FromSize(c.x, c.y, c.width, c.height) == place && c.border_width == 0) break;
            XWindowChanges back{};
            back.x = place.left;
            back.y = place.top;
            back.width = place.Width();
            back.height = place.Height();
            back.border_width = 0;
            XConfigureWindow(d, window, CWX | CWY | CWWidth | CWHeight | CWBorderWidth, &back);
            Lapsed(false);
            break;
        }
        case ReparentNotify: {
            Window root = cover ? RootWindow(d, screen) : x11_.RootId();
            if (e.xreparent.parent == root) break;
            // Mapped still, inside a window of another's: it is mapped again
            // as it comes back.
            XReparentWindow(d, window, root, place.left, place.top);
            Lapsed(first);
            break;
        }
        case DestroyNotify: {
            XID made = cover ? MakeCover(screen) : remake_(window);
            if (!made) break;
            window = made;
            Lapsed(first);
            if (first) grab_.Hold(made, nowMs);
            break;
        }
        case VisibilityNotify:
            if (e.xvisibility.state != VisibilityUnobscured) raise_ = true;
            break;
        case FocusOut:
            // The focus set elsewhere, or our keyboard grab ended (and the
            // focus with it); not our own grab starting.
            if (first && e.xfocus.mode != NotifyGrab) refocus_ = regrab_ = true;
            break;
        case LeaveNotify:
            if (first && e.xcrossing.mode == NotifyUngrab) regrab_ = true;
            break;
        default:
            break;
    }
}

void SaverHold::OnEvent(const XEvent& event, uint64_t nowMs) {
    if (windows_.empty()) return;
    const About about = AboutOf(event);
    if (!about.window) return;
    // Each change of ours is told twice, on the window and on the root;
    // what the root is told no longer comes once it is reparented away.
    const bool own = about.reportedOn == about.window;
    for (Place& p : windows_) {
        if (p.window != about.window) continue;
        if (own) OnOwnWindow(event, p.window, p.rect, -1, &p == &windows_.front(), nowMs);
        return;
    }
    for (Cover& c : covers_) {
        if (c.window != about.window) continue;
        Display* d = x11_.Connection();
        if (own)
            OnOwnWindow(event, c.window, IRect::FromSize(0, 0, DisplayWidth(d, c.screen), DisplayHeight(d, c.screen)),
                        c.screen, false, nowMs);
        return;
    }
    // Another client's window: mapped, raised, moved or brought in among
    // the root's children, it may lie over ours.
    switch (event.type) {
        case MapNotify:
        case ConfigureNotify:
        case CirculateNotify:
        case ReparentNotify:
            raise_ = true;
            break;
        default:
            break;
    }
}

void SaverHold::Restore(uint64_t nowMs, bool lookNow, const InputGrab::Meanwhile& meanwhile) {
    if (windows_.empty()) {
        if (meanwhile) meanwhile();
        return;
    }
    const bool look = lookNow || nowMs >= lastLook_ + kLookMs;
    if (look) {
        lastLook_ = nowMs;
        raise_ = true;
    }
    if (raise_) Raise();
    if (refocus_) grab_.Focus();
    refocus_ = false;
    grab_.Keep(nowMs, regrab_ || look, meanwhile);
    regrab_ = false;
}

std::optional<uint64_t> SaverHold::NextWakeMs() const {
    if (windows_.empty()) return std::nullopt;
    return std::min(grab_.NextCheckMs().value_or(UINT64_MAX), lastLook_ + kLookMs);
}

}  // namespace win16::native
