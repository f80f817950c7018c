#include "win16/backend/sdl/x11_grab.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace win16::sdl {
namespace {

// SDL lets the keyboard go when the pointer leaves a window of its own (for
// window managers' menus): the saver's windows hear of no crossings.
constexpr long kCrossings = EnterWindowMask | LeaveWindowMask;
constexpr unsigned kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

}  // namespace

void InputGrab::Prepare(XID window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes)) return;
    XSelectInput(display_, window, (attributes.your_event_mask & ~(FocusChangeMask | kCrossings)) | VisibilityChangeMask);
}

void InputGrab::Hold(XID window, uint64_t nowMs) {
    window_ = window;
    since_ = nowMs;
    complained_ = false;
    held_ = false;
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    Keep(nowMs, true);
}

void InputGrab::Release() {
    if (!window_) return;
    XUngrabKeyboard(display_, CurrentTime);
    XUngrabPointer(display_, CurrentTime);
    XFlush(display_);
    window_ = 0;
    held_ = false;
}

bool InputGrab::TryBoth() {
    // Every event comes to the grab window, wherever the pointer is: over
    // another display's saver window its position is still right (all lie
    // in one coordinate space), and on another X screen it still counts.
    // One round trip for both: the keyboard's grab is asked without
    // waiting, and its answer, coming before the pointer's, has been read by
    // the time that one is.
    xcb_connection_t* c = XGetXCBConnection(display_);
    xcb_grab_keyboard_cookie_t asked =
        xcb_grab_keyboard(c, 0, static_cast<xcb_window_t>(window_), XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    int pointer = XGrabPointer(display_, window_, False, kPointerEvents, GrabModeAsync, GrabModeAsync, 0, 0,
                               CurrentTime);
    xcb_grab_keyboard_reply_t* keyboard = xcb_grab_keyboard_reply(c, asked, nullptr);
    bool both = keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS && pointer == GrabSuccess;
    std::free(keyboard);
    return both;
}

std::optional<uint64_t> InputGrab::NextCheckMs() const {
    if (!window_) return std::nullopt;
    bool patient = !held_ && lastTry_ - since_ < kPatienceMs;
    return lastTry_ + (held_ || !patient ? kCheckMs : kRetryMs);
}

bool InputGrab::Keep(uint64_t nowMs, bool force) {
    if (!window_) return false;
    if (!force && nowMs < *NextCheckMs()) return held_;
    lastTry_ = nowMs;
    bool was = held_;
    held_ = TryBoth();
    if (held_) {
        complained_ = false;
        return true;
    }
    if (was) since_ = nowMs;   // lapsed: patience again
    if (!complained_ && nowMs - since_ >= kPatienceMs) {
        complained_ = true;
        std::fprintf(stderr,
                     "%s: another program holds the keyboard or the pointer: the screen stays covered, but input may "
                     "reach other programs until they are let go\n",
                     program_.c_str());
    }
    return false;
}

}  // namespace win16::sdl
