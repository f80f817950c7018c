/*
 * Holds the screen and input from Begin to End by reacting to X events and to timed calls. OnEvent
 * repairs a lost mapping at once but only marks a covered window; Keep, which it ends with, does
 * the raising when due and passes the time on to the grab. NextWakeMs gives the caller the time of
 * the next Keep. An empty windows_ means nothing is held, and events are then ignored.
 */
#include "win16/backend/sdl/x11_saver_hold.h"

#include <X11/Xlib.h>

#include <algorithm>

namespace win16::sdl {

void SaverHold::Adopt(XID window) { grab_.Prepare(window); }

void SaverHold::Begin(std::vector<XID> windows, uint64_t nowMs) {
    windows_ = std::move(windows);
    if (windows_.empty()) return;
    // A second Begin without an End keeps the covers it finds, so screens are not covered twice.
    if (covers_.empty()) CoverOtherScreens();
    Raise(nowMs);
    grab_.Hold(windows_.front(), nowMs);
}

void SaverHold::End() {
    grab_.Release();
    Display* d = x11_.Connection();
    for (XID w : covers_) XDestroyWindow(d, w);
    if (!covers_.empty()) XFlush(d);
    covers_.clear();
    windows_.clear();
    raisePending_ = false;
}

void SaverHold::CoverOtherScreens() {
    Display* d = x11_.Connection();
    for (int screen = 0; screen < ScreenCount(d); ++screen) {
        if (screen == DefaultScreen(d)) continue;
        XSetWindowAttributes a{};
        a.override_redirect = True;   // no window manager places or decorates it
        a.background_pixel = BlackPixel(d, screen);
        // Without this mask the server would not report a cover being obscured or unmapped, and
        // OnEvent could not restore it.
        a.event_mask = VisibilityChangeMask | StructureNotifyMask;
        XID w = XCreateWindow(d, RootWindow(d, screen), 0, 0, DisplayWidth(d, screen), DisplayHeight(d, screen), 0,
                              CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask,
                              &a);
        XMapRaised(d, w);
        covers_.push_back(w);
    }
}

bool SaverHold::Ours(XID window) const {
    return std::find(windows_.begin(), windows_.end(), window) != windows_.end() ||
           std::find(covers_.begin(), covers_.end(), window) != covers_.end();
}

void SaverHold::Raise(uint64_t nowMs) {
    Display* d = x11_.Connection();
    for (XID w : windows_) XRaiseWindow(d, w);
    for (XID w : covers_) XRaiseWindow(d, w);
    XFlush(d);
    lastRaise_ = nowMs;
    raisePending_ = false;
}

void SaverHold::OnEvent(const XEvent& event, uint64_t nowMs) {
    if (windows_.empty()) return;
    switch (event.type) {
        case VisibilityNotify:
            // With lastRaise_ at 1000, an event at 1040 only sets the flag; NextWakeMs then gives
            // 1100 at the latest, and Keep raises at that time.
            if (Ours(event.xvisibility.window) && event.xvisibility.state != VisibilityUnobscured) raisePending_ = true;
            break;
        case UnmapNotify:
            // Another program took a window of ours off the screen.
            if (Ours(event.xunmap.window)) XMapRaised(x11_.Connection(), event.xunmap.window);
            break;
        case MapNotify:
            // The grabs lapsed with the window; it is viewable again.
            if (event.xmap.window == windows_.front()) {
                // Focus waits for MapNotify because X answers a request to focus an unviewable
                // window with BadMatch.
                XSetInputFocus(x11_.Connection(), windows_.front(), RevertToParent, CurrentTime);
                grab_.Keep(nowMs, true);
            }
            break;
        default:
            break;
    }
    Keep(nowMs);
}

void SaverHold::Keep(uint64_t nowMs, bool regrabNow, const InputGrab::Meanwhile& meanwhile) {
    if (windows_.empty()) {
        // The callback is still owed its one run when there is no grab to wait for.
        if (meanwhile) meanwhile();
        return;
    }
    if (raisePending_ && nowMs >= lastRaise_ + kRaiseMs) Raise(nowMs);
    grab_.Keep(nowMs, regrabNow, meanwhile);
}

std::optional<uint64_t> SaverHold::NextWakeMs() const {
    std::optional<uint64_t> next = grab_.NextCheckMs();
    if (raisePending_) next = std::min(next.value_or(UINT64_MAX), lastRaise_ + kRaiseMs);
    return next;
}

}  // namespace win16::sdl
