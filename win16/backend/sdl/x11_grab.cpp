#include "win16/backend/sdl/x11_grab.h"

#include <X11/Xlib.h>

#include <cstdio>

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
    int keyboard = XGrabKeyboard(display_, window_, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    int pointer = XGrabPointer(display_, window_, False, kPointerEvents, GrabModeAsync, GrabModeAsync, 0, 0,
                               CurrentTime);
    return keyboard == GrabSuccess && pointer == GrabSuccess;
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
