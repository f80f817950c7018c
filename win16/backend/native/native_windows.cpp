#include "win16/backend/native/native_windows.h"

#include <algorithm>
#include <cstdio>

#include "win16/backend/native/process_end.h"
#include "win16/input.h"

namespace win16::native {

void CannotShowWindow(const char* why) {
    char message[256];
    std::snprintf(message, sizeof message, "cannot show a window: %s", why);
    EndAtOnce(EndReason::PlatformFailure, message);
}

NativeWindows::Window NativeWindows::Make(const IRect& view, NativeRole role, uint16_t hwnd, NativeLabel label) {
    Window w;
    w.handle = system_.Make(view, role, label);
    w.view = view;
    w.hwnd = hwnd;
    w.label = std::move(label);
    return w;
}

std::optional<NativeSystem::Handle> NativeWindows::HandleOf(uint16_t hwnd) const {
    for (const Window& w : windows_)
        if (hwnd && w.hwnd == hwnd) return w.handle;
    return std::nullopt;
}

NativeLabel NativeWindows::LabelOf(const TopLevelWindow& t) const { return {t.caption, HandleOf(t.owner)}; }

void NativeWindows::LeaveMode() {
    system_.LetGo();
    holding_ = false;
    for (auto& w : windows_) system_.Destroy(w.handle);
    windows_.clear();
    order_.clear();
    activeHwnd_ = 0;
}

void NativeWindows::HoldInput(uint64_t nowMs) {
    holding_ = true;
    std::vector<NativeSystem::Handle> handles;
    for (const Window& w : windows_) handles.push_back(w.handle);
    system_.Hold(handles, nowMs);
}

void NativeWindows::EnterSaverMode() {
    for (const IRect& display : displays_) windows_.push_back(Make(display, NativeRole::Saver));
}

void NativeWindows::Relayout(std::vector<IRect> displays, uint64_t nowMs) {
    if (displays == displays_) return;
    displays_ = std::move(displays);
    if (!SaverMode()) return;
    // The new windows take the input over from the old before these go, so
    // that no key slips out in between.
    std::vector<Window> old = std::move(windows_);
    windows_.clear();
    EnterSaverMode();
    for (Window& w : windows_) {
        system_.Show(w.handle, lastScreen_, {}, w.next);
        w.next = NativeFill::Damage;
    }
    HoldInput(nowMs);
    for (Window& w : old) system_.Destroy(w.handle);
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
            // and the focus stays where it is. It still shows what it showed
            // at its old place.
            w->view = viewOf(*it);
            system_.Move(w->handle, w->view);
            w->next = NativeFill::Whole;
            ++w;
            continue;
        }
        going.push_back(*w);
        w = windows_.erase(w);
    }
    bool remade = !going.empty();
    // New ones are made back to front, so that the front-most ends on top.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        bool exists = std::any_of(windows_.begin(), windows_.end(), [&](const Window& w) { return w.hwnd == it->hwnd; });
        if (exists || viewOf(*it).Empty()) continue;
        windows_.push_back(
            Make(viewOf(*it), it->topmost ? NativeRole::Topmost : NativeRole::Plain, it->hwnd, LabelOf(*it)));
        remade = true;
    }
    // A caption set anew, or an owner that came or went, is told.
    for (Window& w : windows_) {
        auto it = std::find_if(shown.begin(), shown.end(), [&](const TopLevelWindow& t) { return t.hwnd == w.hwnd; });
        if (it == shown.end()) continue;
        NativeLabel label = LabelOf(*it);
        if (label == w.label) continue;
        w.label = std::move(label);
        system_.Relabel(w.handle, w.label);
    }
    Restack(shown, remade);
    if (going.empty()) return;
    system_.BeforeDestroying();
    for (Window& w : going) system_.Destroy(w.handle);
}

void NativeWindows::Restack(std::span<const TopLevelWindow> shown, bool remade) {
    std::vector<uint16_t> order;
    uint16_t active = 0;
    for (const auto& t : shown) {
        bool native = std::any_of(windows_.begin(), windows_.end(), [&](const Window& w) { return w.hwnd == t.hwnd; });
        if (native) order.push_back(t.hwnd);
        if (t.active) active = t.hwnd;
    }
    if (order != order_) {
        // Raised back to front, so that the native stacking is win16's.
        std::vector<NativeSystem::Handle> frontToBack;
        for (uint16_t hwnd : order) frontToBack.push_back(*HandleOf(hwnd));
        system_.Raise(frontToBack);
        order_ = order;
    }
    // A window that goes takes the focus with it, and a window made may
    // have been given it: the active window's takes it back.
    if (active != activeHwnd_ || remade) {
        activeHwnd_ = active;
        if (auto handle = HandleOf(active)) system_.Focus(*handle);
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

    if (int hidden = info.cursorHidden; hidden != cursorHidden_) {
        system_.HideCursor(info.cursorHidden);
        cursorHidden_ = hidden;
    }
    for (Window& w : windows_) {
        system_.Show(w.handle, screen, damage, w.next);
        w.next = NativeFill::Damage;
    }
    // The input is held once the first frame is up: a grab may have to wait
    // for the window to become viewable, and must not hold up the first frame.
    if (saverMode_ && !holding_ && !windows_.empty()) HoldInput(nowMs);
}

bool NativeWindows::PostFocusChange() {
    bool focused = system_.HasFocus();
    if (focused == focused_) return false;
    focused_ = focused;
    PostInput(FocusChange{focused});
    return true;
}

bool NativeWindows::PostWindowRequests() {
    bool posted = false;
    for (const NativeRequest& request : system_.TakeRequests()) {
        auto w = std::find_if(windows_.begin(), windows_.end(),
                              [&](const Window& x) { return x.handle == request.window && x.hwnd; });
        if (w == windows_.end()) continue;   // gone meanwhile, or a saver's window
        if (request.kind == WindowRequest::Kind::Activate) {
            // The manager raised and focused a window itself: the next
            // layout stacks and focuses them all again as win16 has them.
            order_.clear();
            activeHwnd_ = 0;
        }
        PostInput(WindowRequest{w->hwnd, request.kind});
        posted = true;
    }
    return posted;
}

}  // namespace win16::native
