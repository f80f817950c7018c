#include "win16/backend/x11/x11_natives.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "win16/backend/x11/x11_image.h"
#include "win16/backend/x11/x11_staged_presenter.h"

namespace win16::native {
namespace {

// What every window of ours hears of.
constexpr long kWindowEvents = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                               EnterWindowMask | LeaveWindowMask | FocusChangeMask | ExposureMask;
// And a saver window besides: what others do to it.
constexpr long kSaverEvents = VisibilityChangeMask | StructureNotifyMask;

}  // namespace

X11Natives::X11Natives(const X11Link& x11, std::string program)
    : x11_(x11),
      program_(std::move(program)),
      visual_(x11.ChooseVisual()),
      wm_(x11.Connection(), program_),
      hold_(x11, program_, [this](XID gone) { return Remake(gone); }),
      server_(x11.Connection(), visual_.visual, visual_.depth, [this](const ScreenView& screen, std::span<const IRect> damage) {
          for (auto& [handle, w] : windows_)
              if (w.role == NativeRole::Saver) w.presenter->Put(screen, damage, false);
      }) {
    Display* d = x11_.Connection();
    black_ = BlackPixel(d, DefaultScreen(d));
    if (visual_.own) {
        colormap_ = XCreateColormap(d, x11_.RootId(), static_cast<Visual*>(visual_.visual), AllocNone);
        black_ = 0;   // TrueColor: no channel lit
    }
}

X11Natives::~X11Natives() {
    hold_.End();
    Display* d = x11_.Connection();
    for (auto& [handle, w] : windows_) XDestroyWindow(d, w.xid);
    windows_.clear();
    if (blankCursor_) XFreeCursor(d, blankCursor_);
    if (colormap_) XFreeColormap(d, colormap_);
    // The benchmark's count of what presenting sent over the run.
    if (const char* v = std::getenv("WIN16_PRESENT_COUNT"); v && *v && staging_) {
        std::fprintf(stderr, "%s: present_count pixels=%lld puts=%lld waits=%lld\n", program_.c_str(),
                     static_cast<long long>(staging_->PixelsSent()), static_cast<long long>(staging_->Puts()),
                     static_cast<long long>(staging_->Waits()));
    }
    if (const char* v = std::getenv("WIN16_PRESENT_COUNT"); v && *v)
        std::fprintf(stderr, "%s: server_count drawn=%lld uploaded=%lld\n", program_.c_str(),
                     static_cast<long long>(server_.PixelsDrawn()), static_cast<long long>(server_.PixelsUploaded()));
    // The staging segment goes last, with the one wait for the server: the
    // windows are gone and the screen given back once it returns.
    staging_.reset();
}

XID X11Natives::MakeWindow(const IRect& shown, NativeRole role, const NativeLabel& label) {
    Display* d = x11_.Connection();
    const IRect view = OnRoot(shown);
    XSetWindowAttributes a{};
    a.background_pixel = black_;
    a.border_pixel = black_;
    a.colormap = colormap_;
    a.override_redirect = role == NativeRole::Saver;
    a.event_mask = kWindowEvents | (role == NativeRole::Saver ? kSaverEvents : 0);
    a.cursor = cursorHidden_ ? blankCursor_ : None;
    unsigned long mask = CWBackPixel | CWBorderPixel | CWOverrideRedirect | CWEventMask | CWCursor;
    if (colormap_) mask |= CWColormap;
    XID w = XCreateWindow(d, x11_.RootId(), view.left, view.top, static_cast<unsigned>(view.Width()),
                          static_cast<unsigned>(view.Height()), 0, visual_.depth, InputOutput,
                          static_cast<Visual*>(visual_.visual), mask, &a);
    wm_.NameClass(w);
    if (role == NativeRole::Saver)
        XStoreName(d, w, program_.c_str());
    else
        wm_.Describe(w, view, role, label.caption, OwnerOf(label));
    XMapRaised(d, w);
    focusUnknown_ = true;
    return w;
}

XID X11Natives::OwnerOf(const NativeLabel& label) const {
    auto it = label.owner ? windows_.find(*label.owner) : windows_.end();
    return it == windows_.end() ? 0 : it->second.xid;
}

void X11Natives::Relabel(Handle window, const NativeLabel& label) {
    Native& w = windows_.at(window);
    const XID owner = OwnerOf(label);
    wm_.Relabel(w.xid, w.role, label.caption, w.owner, owner);
    w.owner = owner;
}

void X11Natives::Serve(Native& w) {
    if (!stagingTried_) staging_ = X11ShmStaging::Make(x11_.Connection(), w.xid);
    stagingTried_ = true;
    if (staging_ && staging_->Adopt(w.xid)) {
        w.presenter = std::make_unique<X11StagedPresenter>(*staging_, w.xid, w.view);
        return;
    }
    const char* whyNot = "";
    auto image = X11Image::For(x11_, w.xid, w.view, whyNot);
    if (!image) CannotShowWindow(whyNot);
    w.presenter = std::move(image);
}

NativeSystem::Handle X11Natives::Make(const IRect& view, NativeRole role, const NativeLabel& label) {
    Native w;
    w.view = view;
    w.role = role;
    w.owner = role == NativeRole::Saver ? 0 : OwnerOf(label);
    w.xid = MakeWindow(view, role, label);
    Serve(w);
    Handle handle = nextHandle_++;
    windows_.emplace(handle, std::move(w));
    ServeSavers();
    return handle;
}

XID X11Natives::Remake(XID gone) {
    Native* w = Find(gone);
    if (!w || w->role != NativeRole::Saver) return 0;
    w->xid = MakeWindow(w->view, w->role);
    Serve(*w);
    ServeSavers();
    w->wholeFrom = NextRequest(x11_.Connection());
    ShowOverBlack(*w, lastScreen_, w->view);
    return w->xid;
}

X11Natives::Native* X11Natives::Find(XID xid) {
    for (auto& [handle, w] : windows_)
        if (w.xid == xid) return &w;
    return nullptr;
}

void X11Natives::Move(Handle window, const IRect& view) {
    Native& w = windows_.at(window);
    w.view = view;
    XMoveWindow(x11_.Connection(), w.xid, OnRoot(view).left, OnRoot(view).top);
    w.presenter->MoveTo(view);
}

void X11Natives::Destroy(Handle window) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    XDestroyWindow(x11_.Connection(), it->second.xid);
    windows_.erase(it);
    ServeSavers();
    focusUnknown_ = true;
}

void X11Natives::ServeSavers() {
    std::vector<X11ServerDrawing::Place> savers;
    for (const auto& [handle, w] : windows_)
        if (w.role == NativeRole::Saver) savers.push_back({w.xid, w.view});
    server_.Serve(std::move(savers));
    // The screen's words are the windows' pixels as they are where the
    // staging segment serves them; a screen shown at another scale is
    // drawn on the client. Asked for by WIN16_SERVER_DRAWING=1 only, for
    // now: under the sanitizers, another client's window raised over the
    // saver's then stays on top for up to a second (the lock probe's
    // test), which is not understood yet.
    static const bool asked = [] {
        const char* v = std::getenv("WIN16_SERVER_DRAWING");
        return v && std::string_view(v) == "1";
    }();
    server_.Allow(asked && staging_ != nullptr && scale_.factor == 1);
}

void X11Natives::ShowOverBlack(Native& w, const ScreenView& screen, const IRect& area) {
    server_.Send();   // what the server was asked to draw comes first
    pieces_.clear();
    NonBlackPieces(screen, area.Intersect(w.view), pieces_);
    w.presenter->Put(screen, pieces_, false);
}

void X11Natives::Show(Handle window, const ScreenView& screen, std::span<const IRect> damage, NativeFill fill) {
    server_.Send();   // what the server was asked to draw comes first
    lastScreen_ = screen;
    Native& w = windows_.at(window);
    // A new window shows its black background: it lacks only what is not
    // black, so a black screen's first present sends nothing.
    if (fill == NativeFill::OverBlack) {
        // Its first expose (on being mapped) usually comes before this.
        w.wholeFrom = NextRequest(x11_.Connection());
        ShowOverBlack(w, screen, w.view);
        return;
    }
    if (fill == NativeFill::Whole) w.wholeFrom = NextRequest(x11_.Connection());
    w.presenter->Put(screen, damage, fill == NativeFill::Whole);
}

void X11Natives::Raise(std::span<const Handle> frontToBack) {
    for (auto it = frontToBack.rbegin(); it != frontToBack.rend(); ++it)
        XRaiseWindow(x11_.Connection(), windows_.at(*it).xid);
}

void X11Natives::Focus(Handle window) {
    const unsigned long serial = NextRequest(x11_.Connection());
    XSetInputFocus(x11_.Connection(), windows_.at(window).xid, RevertToParent, CurrentTime);
    wm_.AskedFocus(windows_.at(window).xid, serial);
    focusUnknown_ = true;
}

bool X11Natives::HasFocus() {
    // The saver's screen is the display's whole: a grab that lapsed is the
    // saver's to take again, not a deactivation (which would end it).
    const bool saver = std::any_of(windows_.begin(), windows_.end(),
                                   [](const auto& entry) { return entry.second.role == NativeRole::Saver; });
    if (saver) return true;
    // The server's word, asked again only after a focus event or a window
    // made, destroyed or focused.
    if (focusUnknown_) {
        XID focus = x11_.FocusWindow();
        focusOurs_ = focus && Find(focus) != nullptr;
        focusUnknown_ = false;
    }
    return focusOurs_;
}

void X11Natives::HideCursor(bool hidden) {
    Display* d = x11_.Connection();
    cursorHidden_ = hidden;
    if (hidden && !blankCursor_) {
        // A cursor of one pixel, drawn nowhere.
        const char none = 0;
        Pixmap pixel = XCreateBitmapFromData(d, x11_.RootId(), &none, 1, 1);
        XColor black{};
        blankCursor_ = XCreatePixmapCursor(d, pixel, pixel, &black, &black, 0, 0);
        XFreePixmap(d, pixel);
    }
    for (auto& [handle, w] : windows_) XDefineCursor(d, w.xid, hidden ? blankCursor_ : None);
}

void X11Natives::Hold(std::span<const Handle> windows, uint64_t nowMs) {
    std::vector<SaverHold::Place> places;
    for (Handle h : windows) {
        const Native& w = windows_.at(h);
        places.push_back({w.xid, OnRoot(w.view)});
    }
    hold_.Begin(std::move(places), nowMs);
}

void X11Natives::OnEvent(const XEvent& event, uint64_t nowMs) {
    if (event.type == FocusIn || event.type == FocusOut) focusUnknown_ = true;
    if (event.type == FocusIn || event.type == ClientMessage) {
        for (auto& [handle, w] : windows_) {
            if (w.xid != event.xany.window || w.role == NativeRole::Saver) continue;
            if (auto kind = wm_.RequestOf(event)) requests_.push_back({handle, *kind});
            if (event.type == FocusIn) wm_.FocusIsOn(w.xid);
        }
    }
    if (event.type == Expose) {
        const XExposeEvent& e = event.xexpose;
        // The server has painted what it exposed with the window's black
        // background; what the screen shows there on top is sent again.
        if (Native* w = Find(e.window); w && e.serial >= w->wholeFrom)
            ShowOverBlack(*w, lastScreen_, IRect::FromSize(w->view.left + e.x, w->view.top + e.y, e.width, e.height));
    }
    hold_.OnEvent(event, nowMs);
}

}  // namespace win16::native
