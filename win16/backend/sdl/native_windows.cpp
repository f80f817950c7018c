#include "win16/backend/sdl/native_windows.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "win16/backend/sdl/process_end.h"

namespace win16::sdl {
namespace {

// Surfaces in the layout the screen is read in take its rows as they come;
// any other layout is converted.
bool SameLayoutAsScreen(const SDL_Surface* s) {
    return s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000 && s->format->Gmask == 0x0000FF00 &&
           s->format->Bmask == 0x000000FF;
}

// A window that cannot be shown leaves the screen uncovered, or a dialog
// that no one can answer: the program ends at once, saying why.
[[noreturn]] void CannotShow(const char* what) {
    char message[256];
    std::snprintf(message, sizeof message, "cannot show a window: %s", what);
    EndAtOnce(kExitPlatformFailure, message);
}

}  // namespace

NativeWindows::NativeWindows(std::string title, IPoint origin, std::vector<IRect> displays, const X11Link* x11)
    : title_(std::move(title)), origin_(origin), displays_(std::move(displays)), x11_(x11) {
    if (x11_) hold_ = std::make_unique<SaverHold>(*x11_, title_);
}

NativeWindows::~NativeWindows() {
    LeaveMode();
    // The benchmark's count of what presenting sent over the run.
    if (const char* v = std::getenv("WIN16_PRESENT_COUNT"); v && *v) {
        uint64_t pixels = pixelsSent_, puts = puts_, waits = 0;
        if (staging_) {
            pixels += static_cast<uint64_t>(staging_->PixelsSent());
            puts += static_cast<uint64_t>(staging_->Puts());
            waits = static_cast<uint64_t>(staging_->Waits());
        }
        std::fprintf(stderr, "%s: present_count pixels=%llu puts=%llu waits=%llu\n", title_.c_str(),
                     static_cast<unsigned long long>(pixels), static_cast<unsigned long long>(puts),
                     static_cast<unsigned long long>(waits));
    }
}

NativeWindows::Window NativeWindows::Create(const IRect& view, Uint32 flags, const char* title) {
    Window w;
    w.view = view;
    w.window = SDL_CreateWindow(title, view.left + origin_.x, view.top + origin_.y, view.Width(), view.Height(),
                                flags | SDL_WINDOW_BORDERLESS);
    if (!w.window) CannotShow(SDL_GetError());
    focusUnknown_ = true;
    if (x11_) {
        XID xwindow = X11Link::WindowOf(w.window);
        if (!stagingTried_) staging_ = X11ShmStaging::Make(x11_->Connection(), xwindow);
        stagingTried_ = true;
        w.staged = staging_ && staging_->Adopt(xwindow);
    }
    return w;
}

void NativeWindows::Move(Window& w, const IRect& view) {
    w.view = view;
    SDL_SetWindowPosition(w.window, view.left + origin_.x, view.top + origin_.y);
    // It now shows another part of the screen: all of it is sent again.
    w.stale = true;
    w.moved = true;
    w.image.reset();
}

void NativeWindows::Destroy(Window& w) {
    w.staged = false;
    w.image.reset();
    if (w.window) SDL_DestroyWindow(w.window);
    w.window = nullptr;
    focusUnknown_ = true;
}

void NativeWindows::LeaveMode() {
    if (hold_) hold_->End();
    holding_ = false;
    for (auto& w : windows_) Destroy(w);
    windows_.clear();
    order_.clear();
    activeHwnd_ = 0;
}

void NativeWindows::HoldInput(uint64_t nowMs) {
    holding_ = true;
    if (hold_) {
        // SDL gave its new windows the focus as it made them, before they
        // stopped telling it of focus changes; it answers the news by
        // ungrabbing, so the news is taken in first.
        x11_->Sync();
        SDL_PumpEvents();
        std::vector<XID> xwindows;
        for (const Window& w : windows_) xwindows.push_back(X11Link::WindowOf(w.window));
        hold_->Begin(std::move(xwindows), nowMs);
        return;
    }
    SDL_Window* first = windows_.front().window;
    SDL_RaiseWindow(first);
    SDL_SetWindowInputFocus(first);
    SDL_SetWindowGrab(first, SDL_TRUE);
    SDL_SetWindowKeyboardGrab(first, SDL_TRUE);
}

void NativeWindows::KeepHold(uint64_t nowMs) {
    if (hold_ && holding_) hold_->Keep(nowMs);
}

void NativeWindows::RegrabAlongside(uint64_t nowMs, const InputGrab::Meanwhile& meanwhile) {
    if (hold_ && holding_) hold_->Keep(nowMs, true, meanwhile);
    else meanwhile();
}

std::optional<uint64_t> NativeWindows::NextHoldWakeMs() const {
    return hold_ && holding_ ? hold_->NextWakeMs() : std::nullopt;
}

void NativeWindows::OnX11Event(const XEvent& event, uint64_t nowMs) {
    if (X11Link::ChangesFocus(event)) focusUnknown_ = true;
    if (event.type == Expose) {
        // The server has painted what it exposed with the window's black
        // background; what the screen shows there on top is sent again.
        const XExposeEvent& e = event.xexpose;
        for (const Window& w : windows_)
            if (w.staged && !w.stale && X11Link::WindowOf(w.window) == e.window && e.serial >= w.wholeFrom)
                ShowOverBlack(w, lastScreen_, IRect::FromSize(w.view.left + e.x, w.view.top + e.y, e.width, e.height));
    }
    if (hold_ && holding_) hold_->OnEvent(event, nowMs);
}

void NativeWindows::EnterSaverMode() {
    // The saver's windows carry the program's name; windowed ones none.
    for (const IRect& display : displays_) {
        Window w = Create(display, SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR, title_.c_str());
        if (hold_) hold_->Adopt(X11Link::WindowOf(w.window));
        windows_.push_back(std::move(w));
    }
}

void NativeWindows::Relayout(std::vector<IRect> displays, uint64_t nowMs) {
    if (displays == displays_) return;
    displays_ = std::move(displays);
    if (!haveMode_ || !saverMode_) return;
    // The new windows take the input over from the old before these go, so
    // that no key slips out in between.
    std::vector<Window> old = std::move(windows_);
    windows_.clear();
    EnterSaverMode();
    for (Window& w : windows_) Show(w, lastScreen_, {});
    HoldInput(nowMs);
    for (Window& w : old) Destroy(w);
    // SDL lets go of the grabs as it takes a window down.
    if (hold_) hold_->Keep(nowMs, true);
}

void NativeWindows::FollowTopLevelWindows(std::span<const TopLevelWindow> shown) {
    // What is off the screen is not shown: a window reaching past it is
    // shown as far as the screen goes.
    IRect screen = IRect::FromSize(0, 0, lastScreen_.size.width, lastScreen_.size.height);
    auto viewOf = [&](const TopLevelWindow& t) { return t.rect.Intersect(screen); };
    // Gone or resized windows go; a resized one comes back at its new size.
    // They go last, once the focus is where it belongs: a window that goes
    // with the focus leaves it nowhere, and what is typed then is lost.
    std::vector<Window> going;
    for (auto w = windows_.begin(); w != windows_.end();) {
        auto it = std::find_if(shown.begin(), shown.end(), [&](const TopLevelWindow& t) { return t.hwnd == w->hwnd; });
        if (it != shown.end() && viewOf(*it) == w->view) {
            ++w;
            continue;
        }
        if (it != shown.end() && viewOf(*it).Width() == w->view.Width() && viewOf(*it).Height() == w->view.Height()) {
            // A window dragged to a new place is moved, not made again: the
            // press that drags it keeps the pointer on it (a window made
            // anew under the pointer may come too late for the release),
            // and the focus stays where it is.
            Move(*w, viewOf(*it));
            ++w;
            continue;
        }
        going.push_back(std::move(*w));
        w = windows_.erase(w);
    }
    bool remade = !going.empty();
    // New ones are made back to front, so that the front-most ends on top.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        bool exists = std::any_of(windows_.begin(), windows_.end(), [&](const Window& w) { return w.hwnd == it->hwnd; });
        if (exists || viewOf(*it).Empty()) continue;
        // No title: the caption win16 draws is the only one.
        Window w = Create(viewOf(*it), it->topmost ? SDL_WINDOW_ALWAYS_ON_TOP : SDL_WINDOW_SKIP_TASKBAR, "");
        w.hwnd = it->hwnd;
        windows_.push_back(std::move(w));
        remade = true;
    }
    Restack(shown, remade);
    if (!going.empty() && x11_) {
        // Keys typed into a window before the focus left it are still to be
        // read, and SDL drops the events of a window it no longer knows.
        x11_->Sync();
        SDL_PumpEvents();
    }
    for (Window& w : going) Destroy(w);
}

void NativeWindows::Restack(std::span<const TopLevelWindow> shown, bool remade) {
    std::vector<uint16_t> order;
    uint16_t active = 0;
    for (const auto& t : shown) {
        bool native = std::any_of(windows_.begin(), windows_.end(), [&](const Window& w) { return w.hwnd == t.hwnd; });
        if (native) order.push_back(t.hwnd);
        if (t.active) active = t.hwnd;
    }
    auto windowOf = [&](uint16_t hwnd) -> SDL_Window* {
        for (const Window& w : windows_)
            if (w.hwnd == hwnd) return w.window;
        return nullptr;
    };
    if (order != order_) {
        // Raised back to front, so that the native stacking is win16's.
        for (auto it = order.rbegin(); it != order.rend(); ++it) SDL_RaiseWindow(windowOf(*it));
        order_ = order;
    }
    // Without a window manager SDL gives every window it maps the focus
    // (the menu's popup, which win16 never activates, too), and a window
    // that goes takes the focus with it: the active window's takes it back.
    if (active != activeHwnd_ || remade) {
        activeHwnd_ = active;
        if (SDL_Window* w = windowOf(active)) SDL_SetWindowInputFocus(w);
    }
}

void NativeWindows::Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info,
                            uint64_t nowMs) {
    lastScreen_ = screen;
    if (!haveMode_ || info.saverMode != saverMode_) {
        LeaveMode();
        haveMode_ = true;
        saverMode_ = info.saverMode;
        if (saverMode_) EnterSaverMode();
    }
    if (!saverMode_) FollowTopLevelWindows(info.windows);

    int showCursor = info.cursorHidden ? SDL_DISABLE : SDL_ENABLE;
    if (showCursor != cursorShown_) {
        SDL_ShowCursor(showCursor);
        cursorShown_ = showCursor;
    }
    for (Window& w : windows_) Show(w, screen, damage);
    // The input is held once the first frame is up: a grab may have to wait
    // for the window to become viewable, and must not hold up the first frame.
    if (saverMode_ && !holding_ && !windows_.empty()) HoldInput(nowMs);
}

void NativeWindows::ShowOverBlack(const Window& w, const ScreenView& screen, const IRect& area) {
    pieces_.clear();
    NonBlackPieces(screen, area.Intersect(w.view), pieces_);
    GroupIntoPatches(pieces_, w.view, {w.view.left, w.view.top}, patches_);
    staging_->Put(X11Link::WindowOf(w.window), screen, {w.view.left, w.view.top}, patches_);
}

void NativeWindows::ShowThroughStaging(Window& w, const ScreenView& screen, std::span<const IRect> damage) {
    // A new window shows its black background: it lacks only what is not
    // black, so a black screen's first present sends nothing.
    const IRect whole[] = {w.view};
    if (w.stale) {
        w.stale = false;
        // Its first expose (on being mapped) usually comes before this.
        w.wholeFrom = NextRequest(x11_->Connection());
        if (!w.moved) {
            ShowOverBlack(w, screen, w.view);
            return;
        }
        // A moved window still holds what it showed at its old place.
        w.moved = false;
        damage = whole;
    }
    GroupIntoPatches(damage, w.view, {w.view.left, w.view.top}, patches_, &together_);
    staging_->Put(X11Link::WindowOf(w.window), screen, {w.view.left, w.view.top}, patches_, together_);
}

bool NativeWindows::ShowThroughXlib(Window& w, const ScreenView& screen, std::span<const IRect> damage) {
    if (!w.image) {
        if (SDL_GetWindowSurface(w.window)) return false;
        // A pixel layout SDL does not know: Xlib's own image, converted
        // for the window's visual.
        std::string sdlSays = SDL_GetError();
        const char* whyNot = sdlSays.c_str();
        if (x11_) w.image = X11Image::For(*x11_, X11Link::WindowOf(w.window), w.view, whyNot);
        if (!w.image) CannotShow(whyNot);
    }
    w.image->Put(screen, damage, w.stale);
    w.stale = false;
    return true;
}

void NativeWindows::ShowThroughSurface(Window& w, const ScreenView& screen, std::span<const IRect> damage) {
    SDL_Surface* surface = SDL_GetWindowSurface(w.window);
    if (!surface) CannotShow(SDL_GetError());
    IRect view{w.view.left, w.view.top, w.view.left + surface->w, w.view.top + surface->h};
    IRect shown = view.Intersect(IRect::FromSize(0, 0, screen.size.width, screen.size.height));
    const IRect whole[] = {shown};
    bool wasStale = w.stale;
    if (w.stale) {
        damage = whole;
        // What lies beyond the screen (the displays grew since it was made).
        if (shown != view) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        w.stale = false;
    }
    GroupIntoPatches(damage, shown, {view.left, view.top}, patches_);
    // The surface is the record of what the window shows: what is damaged
    // is copied into it (converted), and each patch is sent as its bounds.
    const bool same = SameLayoutAsScreen(surface);
    const int bytesPerPixel = surface->format->BytesPerPixel;
    for (const Patch& p : patches_)
        for (const IRect& piece : p.pieces) {
            const int width = piece.Width();
            if (!same && row_.size() < static_cast<size_t>(width)) row_.resize(static_cast<size_t>(width));
            for (int y = piece.top; y < piece.bottom; ++y) {
                auto* to = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + piece.left * bytesPerPixel;
                if (same) {
                    screen.ReadRow(y + view.top, piece.left + view.left, piece.right + view.left,
                                   reinterpret_cast<uint32_t*>(to));
                    continue;
                }
                screen.ReadRow(y + view.top, piece.left + view.left, piece.right + view.left, row_.data());
                SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_RGB888, row_.data(), width * 4, surface->format->format, to,
                                  surface->pitch);
            }
        }
    rects_.clear();
    if (wasStale) {
        rects_.push_back({0, 0, surface->w, surface->h});
    } else {
        for (const Patch& p : patches_) rects_.push_back({p.bounds.left, p.bounds.top, p.bounds.Width(), p.bounds.Height()});
    }
    if (rects_.empty()) return;
    for (const SDL_Rect& r : rects_) pixelsSent_ += static_cast<uint64_t>(r.w) * static_cast<uint64_t>(r.h);
    puts_ += rects_.size();
    SDL_UpdateWindowSurfaceRects(w.window, rects_.data(), static_cast<int>(rects_.size()));
}

void NativeWindows::Show(Window& w, const ScreenView& screen, std::span<const IRect> damage) {
    if (w.staged) ShowThroughStaging(w, screen, damage);
    else if (!ShowThroughXlib(w, screen, damage)) ShowThroughSurface(w, screen, damage);
}

void NativeWindows::ShowAgain(Uint32 windowId) {
    for (auto& w : windows_) {
        // A staged window has been shown again already, by the exposes the
        // X connection passed on.
        if (SDL_GetWindowID(w.window) != windowId || w.stale || w.staged) continue;
        if (w.image)
            w.image->Put(lastScreen_, {}, true);
        else
            SDL_UpdateWindowSurface(w.window);
    }
}

std::optional<IPoint> NativeWindows::ScreenOffset(Uint32 windowId) const {
    for (const auto& w : windows_) {
        if (SDL_GetWindowID(w.window) != windowId) continue;
        int x = 0, y = 0;
        SDL_GetWindowPosition(w.window, &x, &y);
        return IPoint{x - origin_.x, y - origin_.y};
    }
    return std::nullopt;
}

bool NativeWindows::AnyHasFocus() {
    // The saver's screen is the display's whole: a grab that lapsed is the
    // saver's to take again, not a deactivation (which would end it).
    if (hold_ && saverMode_) return true;
    if (x11_) {
        // The server's word, not SDL's: SDL hears of a focus change some
        // time after it, so a window taken down and the focus given back in
        // one pass would read as a loss in between.
        if (focusUnknown_) {
            XID focus = x11_->FocusWindow();
            focusOurs_ = std::any_of(windows_.begin(), windows_.end(),
                                     [&](const Window& w) { return X11Link::WindowOf(w.window) == focus; });
            focusUnknown_ = false;
        }
        return focusOurs_;
    }
    return std::any_of(windows_.begin(), windows_.end(),
                       [](const Window& w) { return (SDL_GetWindowFlags(w.window) & SDL_WINDOW_INPUT_FOCUS) != 0; });
}

}  // namespace win16::sdl
