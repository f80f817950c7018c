#include "win16/backend/x11/x11_display.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>

#include "win16/backend/x11/x11_key_map.h"
#include "win16/backend/x11/x11_screen_place.h"

namespace win16::native {
namespace {

// The longest single sleep: a safety net only; waking is driven by the
// display's descriptor, the signal pipe and the deadline.
constexpr int kLongestSleepMs = 1000;

// How often the saver looks at the displays' layout, announced or not.
constexpr uint64_t kLayoutLookMs = 1000;

// How long an answer about the pointer's position is reused at most, while
// nothing tells of its moves.
constexpr uint64_t kCursorFreshMs = 100;

std::optional<MouseButton> ButtonOf(unsigned button) {
    switch (button) {
        case Button1: return MouseButton::Left;
        case Button2: return MouseButton::Middle;
        case Button3: return MouseButton::Right;
        default: return std::nullopt;   // the wheel (4 and 5: WheelNotchesOf) and the side buttons
    }
}

}  // namespace

X11Display::X11Display(std::unique_ptr<X11Link> link, const std::string& program, const MonotonicClock& clock)
    : link_(std::move(link)), clock_(clock), natives_(*link_, program), input_(link_->Connection()) {
    // The screen is a monitor, the root is covered whole, and its layout
    // is followed.
    link_->WatchLayout();
    root_ = link_->Root();
    scale_ = FindScreenPlace(*link_, root_, program);
    if (scale_.factor > 1) scaled_.emplace(scale_.factor);
    natives_.ShowScreenAt(scale_);
    windows_.emplace(natives_, CoverSeenFrom(scale_, root_, link_->Monitors()));
}

X11Display::~X11Display() { GiveScreenBack(); }

void X11Display::GiveScreenBack() {
    if (!windows_) return;
    // The grabs are let go and the windows go; once the server has taken
    // them down, the screen shows what it showed before.
    windows_.reset();
    link_->Sync();
}

void X11Display::Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info) {
    if (!windows_) return;
    if (info.saverMode != saverMode_) {
        // A place on another monitor is seen otherwise now (Win16Place).
        // The pointer resting there was on no window of the screen, and is
        // on the saver's now: a move to its place gives the saver its first.
        saverMode_ = info.saverMode;
        cursorKnown_ = false;
        const IPoint at = CursorPos();
        if (saverMode_ && at != scale_.ToLogical(lastOnRoot_)) motion_ = at;
    }
    if (scaled_)
        scaled_->PresentTo(*windows_, screen, damage, info, clock_.NowMs());
    else
        windows_->Present(screen, damage, info, clock_.NowMs());
}

IPoint X11Display::CursorPos() {
    // Asking the server is a round trip, and the platform stamps every
    // message with the position. An answer holds until a pointer event
    // brings a newer one, we warp the pointer, or a little while has passed
    // (the pointer may move elsewhere without telling us). While the saver
    // holds the pointer no move goes untold, and the answer holds until one.
    const uint64_t now = clock_.NowMs();
    if (cursorKnown_ && (natives_.PointerHeld() || now - cursorAskedMs_ < kCursorFreshMs)) return lastCursor_;
    if (auto global = link_->PointerOnRoot()) {
        lastOnRoot_ = *global;
        lastCursor_ = Win16Place(*global, true);
    }
    cursorKnown_ = true;
    cursorAskedMs_ = now;
    return lastCursor_;
}

void X11Display::SetCursorPos(IPoint p) {
    p.x = std::clamp(p.x, 0, scale_.Logical().width - 1);
    p.y = std::clamp(p.y, 0, scale_.Logical().height - 1);
    link_->WarpPointer(scale_.ToRoot(p));
    cursorKnown_ = false;
}

void X11Display::Wait(std::optional<uint64_t> deadlineMs) {
    // Each pass reads only what the last poll() found ready; the first takes
    // what is already queued, and a deadline already passed still gets one
    // look at the descriptors.
    Ready ready;
    bool looked = false;
    for (;;) {
        // A wait that ended with nothing ready, for the deadline, has nothing
        // to take in: anything that came would have ended it. Only the hold
        // may have been due.
        const bool quiet = looked && !ready.display && !ready.signal;
        bool posted = ready.signal && PostEndSignal();
        if (!quiet || HoldDue()) posted |= TakeEvents(ready.display);
        if (posted || !windows_) return;
        uint64_t now = clock_.NowMs();
        if (looked && deadlineMs && now >= *deadlineMs) return;
        uint64_t wake = deadlineMs ? std::max(*deadlineMs, now) : now + kLongestSleepMs;
        if (auto look = natives_.NextHoldWakeMs()) wake = std::min(wake, std::max(*look, now));
        ready = Sleep(static_cast<int>(std::min<uint64_t>(wake - now, kLongestSleepMs)));
        looked = true;
    }
}

bool X11Display::HoldDue() const {
    auto look = natives_.NextHoldWakeMs();
    return look && *look <= clock_.NowMs();
}

IPoint X11Display::Win16Place(IPoint onRoot, bool move) const {
    const IPoint p = scale_.ToLogical(onRoot);
    return saverMode_ ? scale_.OntoScreen(p, move) : p;
}

IPoint X11Display::PointerAt(int rootX, int rootY, bool move) {
    lastOnRoot_ = {rootX, rootY};
    lastCursor_ = Win16Place(lastOnRoot_, move);
    cursorKnown_ = true;
    cursorAskedMs_ = clock_.NowMs();
    return lastCursor_;
}

bool X11Display::PostMotion() {
    if (!motion_) return false;
    PostInput(PointerMotion{*motion_});
    motion_.reset();
    return true;
}

bool X11Display::Dispatch(XEvent& e) {
    if (link_->IsCompletion(e)) return false;
    // What another client sends in the server's name (XSendEvent) is not
    // the user's doing, nor the server's word: keys, clicks and news of our
    // windows alike are dropped.
    if (e.xany.send_event && e.type != ClientMessage) return false;
    bool posted = false;
    switch (e.type) {
        case KeyPress:
        case KeyRelease:
            posted |= PostMotion();
            PointerAt(e.xkey.x_root, e.xkey.y_root, true);
            keys_.clear();
            input_.TakeKey(e, keys_);
            for (const InputEvent& key : keys_) PostInput(key);
            posted |= !keys_.empty();
            break;
        case ButtonPress:
        case ButtonRelease:
            posted |= PostMotion();
            if (auto button = ButtonOf(e.xbutton.button)) {
                PostInput(PointerButton{*button, e.type == ButtonPress, PointerAt(e.xbutton.x_root, e.xbutton.y_root),
                                        ModifiersOfState(e.xbutton.state)});
                posted = true;
            } else if (int notches = WheelNotchesOf(e.xbutton.button); notches && e.type == ButtonPress) {
                PostInput(PointerWheel{notches, PointerAt(e.xbutton.x_root, e.xbutton.y_root), ModifiersOfState(e.xbutton.state)});
                posted = true;
            }
            break;
        case MotionNotify:
            motion_ = PointerAt(e.xmotion.x_root, e.xmotion.y_root, true);
            break;
        case EnterNotify:
        case LeaveNotify:
            PointerAt(e.xcrossing.x_root, e.xcrossing.y_root, true);
            break;
        case FocusIn:
            input_.ForgetHeldKeys();
            break;
        case MappingNotify:
            input_.TakeMappingChange(e);
            break;
        default:
            break;
    }
    if (link_->ChangesLayout(e)) layoutChanged_ = rootChanged_ = true;
    natives_.OnEvent(e, clock_.NowMs());
    return posted;
}

void X11Display::FollowLayout(uint64_t nowMs) {
    layoutChanged_ = false;
    layoutLookedMs_ = nowMs;
    if (rootChanged_) root_ = link_->Root();
    rootChanged_ = false;
    // The grabs are taken again in the monitors' round trip: one wake of
    // the server a second for both.
    std::vector<IRect> monitors;
    natives_.Restore(nowMs, true, [&] { monitors = link_->Monitors(); });
    windows_->Relayout(CoverSeenFrom(scale_, root_, std::move(monitors)), clock_.NowMs());
}

bool X11Display::TakeEvents(bool displayReady) {
    if (!windows_) return false;
    if (displayReady) link_->ReadWaiting();
    bool posted = false;
    Display* d = link_->Connection();
    while (link_->HasQueued()) {
        XEvent event;
        XNextEvent(d, &event);
        posted |= Dispatch(event);
    }
    posted |= PostMotion();
    // What the round trips below read besides their replies waits in XCB's
    // queue, where neither poll() nor Xlib's queue shows it: the count of
    // what was read tells the wait to take it in at once.
    bytesTakenIn_ = link_->BytesRead();
    // Not every change of the layout is announced (monitors set by a
    // client are not): while the saver holds the screen, it looks.
    const uint64_t now = clock_.NowMs();
    if (natives_.Holding() && now - layoutLookedMs_ >= kLayoutLookMs) layoutChanged_ = true;
    if (layoutChanged_)
        FollowLayout(now);
    else
        natives_.Restore(now);
    // The focus first: what the manager asks of a window comes after it.
    posted |= windows_->PostFocusChange();
    return windows_->PostWindowRequests() || posted;
}

X11Display::Ready X11Display::Sleep(int ms) {
    // What was drawn and asked for goes out before the wait.
    natives_.SendDrawing();
    link_->Send();
    // XCB reads what came while it writes (here, or in a round trip since
    // the display was last read), and Xlib may hold events read meanwhile:
    // a key pressed then would wait, unseen by poll(), for whatever the
    // server sends next.
    if (link_->BytesRead() != bytesTakenIn_ || link_->HasQueued()) return {.display = true};
    pollfd fds[2];
    nfds_t n = 0;
    fds[n++] = {link_->Fd(), POLLIN, 0};
    if (EndSignalFd() >= 0) fds[n++] = {EndSignalFd(), POLLIN, 0};
    if (poll(fds, n, ms) <= 0) return {};   // nothing, or a signal came (its byte is in the pipe)
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) X11Link::Lost();
    return {.display = (fds[0].revents & POLLIN) != 0, .signal = n > 1 && (fds[1].revents & POLLIN) != 0};
}

}  // namespace win16::native
