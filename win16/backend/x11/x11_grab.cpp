#include "win16/backend/x11/x11_grab.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace win16::native {
namespace {

constexpr unsigned kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

}  // namespace

void InputGrab::Hold(XID window, uint64_t nowMs) {
    if (!window_) {
        since_ = nowMs;
        complained_ = false;
        held_ = false;
    }
    window_ = window;
    Focus();
    Keep(nowMs, true);
}

void InputGrab::Focus() {
    if (window_) XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
}

void InputGrab::Release() {
    if (!window_) return;
    XUngrabKeyboard(display_, CurrentTime);
    XUngrabPointer(display_, CurrentTime);
    XFlush(display_);
    window_ = 0;
    held_ = false;
}

bool InputGrab::TryBoth(const Meanwhile& meanwhile) {
    // Every event comes to the grab window, wherever the pointer is: over
    // another display's saver window its position is still right (all lie
    // in one coordinate space), and on another X screen it still counts.
    // One round trip for both: both are asked without waiting, and their
    // answers come together, or before the answer of a request of
    // another's made meanwhile.
    xcb_connection_t* c = XGetXCBConnection(display_);
    const auto window = static_cast<xcb_window_t>(window_);
    xcb_grab_keyboard_cookie_t keyboardAsked =
        xcb_grab_keyboard(c, 0, window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_grab_pointer_cookie_t pointerAsked = xcb_grab_pointer(c, 0, window, kPointerEvents, XCB_GRAB_MODE_ASYNC,
                                                              XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    if (meanwhile) meanwhile();
    xcb_grab_pointer_reply_t* pointer = xcb_grab_pointer_reply(c, pointerAsked, nullptr);
    xcb_grab_keyboard_reply_t* keyboard = xcb_grab_keyboard_reply(c, keyboardAsked, nullptr);
    bool both = keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS && pointer &&
                pointer->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(pointer);
    std::free(keyboard);
    return both;
}

std::optional<uint64_t> InputGrab::NextCheckMs() const {
    if (!window_) return std::nullopt;
    bool patient = !held_ && lastTry_ - since_ < kPatienceMs;
    return lastTry_ + (held_ || !patient ? kCheckMs : kRetryMs);
}

bool InputGrab::Keep(uint64_t nowMs, bool force, const Meanwhile& meanwhile) {
    if (!window_ || (!force && nowMs < *NextCheckMs())) {
        if (meanwhile) meanwhile();
        return window_ && held_;
    }
    lastTry_ = nowMs;
    bool was = held_;
    held_ = TryBoth(meanwhile);
    // A client that tries for the grabs in a loop holds them for a moment
    // at a time: grabs that lapsed are tried again at once, a few times,
    // before the retries' pace.
    for (int i = 0; was && !held_ && i < kEagerTries; ++i) held_ = TryBoth({});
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

}  // namespace win16::native
