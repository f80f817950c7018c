/*
 * Owns the windows by handle and answers questions about the tree they form. A window names its
 * parent and children by handle, so walks up and down look each handle up again, and one with no
 * window behind it ends the walk or is passed over. CreateDesktop must run before anything that
 * asks for the desktop, as LiveWindow, IsTopLevel and TopLevelWindows do.
 */
#include "win16/user/window.h"

#include "win16/core/handles.h"
#include "win16/user/user_state.h"

namespace win16::user {

Window* WindowTable::Find(HWND hwnd) const {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second.get();
}

Window& WindowTable::Add(std::unique_ptr<Window> window) {
    // Taken first because the move below leaves `window` empty; the Window itself stays where it
    // is on the heap.
    Window& w = *window;
    windows_.emplace(w.hwnd, std::move(window));
    return w;
}

void WindowTable::Remove(HWND hwnd) { windows_.erase(hwnd); }

void CreateDesktop(WindowTable& table, IRect screen) {
    auto desktop = std::make_unique<Window>();
    desktop->hwnd = core::AllocateHandle(core::HandleKind::Window);
    desktop->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    desktop->rect = screen;
    table.desktop_ = &table.Add(std::move(desktop));
}

Window* LookUpWindow(HWND hwnd) { return hwnd ? State().windows.Find(hwnd) : nullptr; }

// The desktop counts as no live window, so SetStateOf cannot replace its state.
Window* LiveWindow(HWND hwnd) {
    Window* w = LookUpWindow(hwnd);
    return w && w != &DesktopWindow() ? w : nullptr;
}

Window& DesktopWindow() { return State().windows.Desktop(); }

bool IsTopLevel(const Window& w) { return w.parent == DesktopWindow().hwnd; }

Window* ParentOf(const Window& w) { return LookUpWindow(w.parent); }

Window& TopLevelOf(Window& w) {
    Window* at = &w;
    while (at->parent && !IsTopLevel(*at)) {
        Window* up = ParentOf(*at);
        if (!up) break;
        at = up;
    }
    return *at;
}

bool IsAncestor(HWND ancestor, HWND hwnd) {
    Window* w = LookUpWindow(hwnd);
    while (w && w->parent) {
        if (w->parent == ancestor) return true;
        w = ParentOf(*w);
    }
    return false;
}

// A parent comes before its children: A with children B and C, and D inside B, gives A, B, D, C.
std::vector<HWND> Subtree(HWND root) {
    std::vector<HWND> out;
    std::vector<HWND> pending{root};
    while (!pending.empty()) {
        HWND h = pending.back();
        pending.pop_back();
        Window* w = LookUpWindow(h);
        if (!w) continue;
        out.push_back(h);
        // Reverse so that the front child comes out first.
        pending.insert(pending.end(), w->children.rbegin(), w->children.rend());
    }
    return out;
}

// A copy, so a caller can walk it while windows come and go.
std::vector<HWND> TopLevelWindows() { return DesktopWindow().children; }

bool ReallyVisible(const Window& w) {
    for (const Window* at = &w; at; at = ParentOf(*at)) {
        if (!at->Visible()) return false;
    }
    return true;
}

// On false the state passed in is destroyed with the parameter.
bool SetStateOf(HWND hwnd, std::unique_ptr<WindowState> state) {
    Window* w = LiveWindow(hwnd);
    if (!w) return false;
    w->state = std::move(state);
    return true;
}

}  // namespace win16::user
