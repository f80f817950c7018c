#include "win16/backend/x11/x11_hack_display.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>

#include "win16/backend/native/process_end.h"

namespace win16::native {
namespace {

// The longest single sleep: a safety net only, as the saver's own wait has.
constexpr int kLongestSleepMs = 1000;

// All that is asked of the window: its exposures, its size and its end.
// No keys, buttons or motion: the window's owner takes the input.
constexpr long kHackEvents = ExposureMask | StructureNotifyMask;

[[noreturn]] void NoWindow(const char* what, unsigned long window) {
    char message[160];
    std::snprintf(message, sizeof message, "window 0x%lx %s", window, what);
    EndAtOnce(EndReason::NoDisplay, message);
}

}  // namespace

std::unique_ptr<X11HackDisplay> X11HackDisplay::Open(std::unique_ptr<X11Link> link, const DesktopOutput& output,
                                                     const MonotonicClock& clock) {
    Display* d = link->Connection();
    const XID window = output.target == DesktopOutput::Target::Root ? link->RootId() : output.window;
    XWindowAttributes a;
    // A protocol error is ignored (x11_link.h): a window that is not there
    // (or an id of another kind) makes the request fail.
    if (!window || !XGetWindowAttributes(d, window, &a)) NoWindow("does not exist", window);
    if (a.c_class == InputOnly) NoWindow("is an input-only window and cannot be drawn in", window);
    XSelectInput(d, window, kHackEvents);
    // The window may have gone between the question and the selection:
    // asked again, now that its end would be told.
    if (!XGetWindowAttributes(d, window, &a)) NoWindow("does not exist", window);
    const ISize size{std::max(1, a.width), std::max(1, a.height)};
    std::unique_ptr<X11HackDisplay> display(new X11HackDisplay(std::move(link), window, size, clock));
    const char* whyNot = "";
    display->image_ = X11Image::For(*display->link_, window, IRect::FromSize(0, 0, size.width, size.height), whyNot);
    if (!display->image_) NoWindow(whyNot, window);
    return display;
}

X11HackDisplay::X11HackDisplay(std::unique_ptr<X11Link> link, XID window, ISize size, const MonotonicClock& clock)
    : link_(std::move(link)), window_(window), screen_(size), size_(size), clock_(clock) {}

X11HackDisplay::~X11HackDisplay() { GiveScreenBack(); }

void X11HackDisplay::GiveScreenBack() {
    if (gone_) return;
    gone_ = true;
    // The window is its owner's: it stays as it is, and only our interest
    // in it goes.
    XSelectInput(link_->Connection(), window_, NoEventMask);
    image_.reset();
    link_->Sync();
}

IRect X11HackDisplay::InWindow(const IRect& r) const {
    if (size_ == screen_) return r;
    auto down = [](int v, int to, int from) { return static_cast<int>(int64_t{v} * to / from); };
    auto up = [](int v, int to, int from) { return static_cast<int>((int64_t{v} * to + from - 1) / from); };
    return IRect{down(r.left, size_.width, screen_.width), down(r.top, size_.height, screen_.height),
                 up(r.right, size_.width, screen_.width), up(r.bottom, size_.height, screen_.height)}
        .Intersect(IRect::FromSize(0, 0, size_.width, size_.height));
}

void X11HackDisplay::Send(std::span<const IRect> areas) {
    if (!image_ || !shown_ || areas.empty()) return;
    if (size_ == screen_) {
        image_->Put(last_, areas, false);
        return;
    }
    // The window's pixel (x, y) shows the screen's (x * W / W', y * H / H'):
    // the nearest, the screen's own colours and no others.
    scaled_.resize(static_cast<size_t>(size_.width) * static_cast<size_t>(size_.height));
    for (const IRect& area : areas) {
        for (int y = area.top; y < area.bottom; ++y) {
            const int sy = static_cast<int>(int64_t{y} * screen_.height / size_.height);
            uint32_t* row = scaled_.data() + static_cast<size_t>(y) * static_cast<size_t>(size_.width);
            for (int x = area.left; x < area.right; ++x)
                row[x] = last_.At(static_cast<int>(int64_t{x} * screen_.width / size_.width), sy);
        }
    }
    const ScreenView scaled{size_, scaled_};
    image_->Put(scaled, areas, false);
}

void X11HackDisplay::Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo&) {
    if (gone_) return;
    last_ = screen;
    areas_.clear();
    if (!shown_) {
        shown_ = true;
        areas_.push_back(IRect::FromSize(0, 0, size_.width, size_.height));
    } else {
        for (const IRect& r : damage)
            if (IRect w = InWindow(r); !w.Empty()) areas_.push_back(w);
    }
    Send(areas_);
}

bool X11HackDisplay::TakeEvents(bool displayReady) {
    if (displayReady) link_->ReadWaiting();
    Display* d = link_->Connection();
    bool posted = false;
    areas_.clear();
    while (link_->HasQueued()) {
        XEvent e;
        XNextEvent(d, &e);
        // What another client sends in the server's name is not the
        // server's word: a made-up end or resize is not heeded.
        if (e.xany.send_event || gone_) continue;
        switch (e.type) {
            case Expose:
                if (e.xexpose.window == window_)
                    areas_.push_back(IRect::FromSize(e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height));
                break;
            case ConfigureNotify: {
                if (e.xconfigure.window != window_) break;
                const ISize now{std::max(1, e.xconfigure.width), std::max(1, e.xconfigure.height)};
                if (now == size_) break;
                size_ = now;
                const char* whyNot = "";
                image_ = X11Image::For(*link_, window_, IRect::FromSize(0, 0, size_.width, size_.height), whyNot);
                areas_.clear();
                areas_.push_back(IRect::FromSize(0, 0, size_.width, size_.height));
                break;
            }
            case DestroyNotify:
                if (e.xdestroywindow.window != window_) break;
                // Nothing left to draw in: the task ends as a signal to stop
                // would end it.
                gone_ = true;
                image_.reset();
                if (!endPosted_) {
                    PostInput(EndRequest{"the window it drew in went", EndRequest::Kind::ProgramEnds});
                    endPosted_ = posted = true;
                }
                break;
            default:
                break;
        }
    }
    bytesTakenIn_ = link_->BytesRead();
    Send(areas_);
    return posted;
}

void X11HackDisplay::Wait(std::optional<uint64_t> deadlineMs) {
    bool looked = false;
    bool displayReady = false, signalReady = false;
    for (;;) {
        bool posted = signalReady && PostEndSignal();
        posted |= TakeEvents(displayReady);
        // Its screen is in front, and stays there: nothing here takes the
        // focus from it.
        if (!focusTold_) {
            focusTold_ = true;
            PostInput(FocusChange{true});
            posted = true;
        }
        if (posted) return;
        const uint64_t now = clock_.NowMs();
        if (looked && deadlineMs && now >= *deadlineMs) return;
        const uint64_t wake = deadlineMs ? std::max(*deadlineMs, now) : now + kLongestSleepMs;
        looked = true;
        displayReady = signalReady = false;
        link_->Send();
        // What XCB or Xlib read meanwhile is not seen by poll() (x11_display.h).
        if (link_->BytesRead() != bytesTakenIn_ || link_->HasQueued()) {
            displayReady = true;
            continue;
        }
        pollfd fds[2];
        nfds_t n = 0;
        fds[n++] = {link_->Fd(), POLLIN, 0};
        if (EndSignalFd() >= 0) fds[n++] = {EndSignalFd(), POLLIN, 0};
        if (poll(fds, n, static_cast<int>(std::min<uint64_t>(wake - now, kLongestSleepMs))) <= 0) continue;
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) X11Link::Lost();
        displayReady = (fds[0].revents & POLLIN) != 0;
        signalReady = n > 1 && (fds[1].revents & POLLIN) != 0;
    }
}

}  // namespace win16::native
