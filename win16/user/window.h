// Windows and their classes as USER keeps them. Windows form one tree under
// the desktop window; every list of children is in z-order, front first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "win16/geometry.h"
#include "windows.h"

namespace win16::user {

struct WindowClass {
    ATOM atom = 0;
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    LPCSTR menuName = nullptr;
    std::vector<uint8_t> extra;
    bool system = false;   // the platform's own (the desktop, controls), not counted for the task
    int liveWindows = 0;
};

// The one place the platform keeps state of its own for a window (an
// edit's text, the help window's topic): made by the window's class, freed
// with the window. The extra bytes stay the task's.
struct WindowState {
    virtual ~WindowState() = default;
};

struct Window {
    HWND hwnd = 0;
    WindowClass* cls = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = 0;
    HWND parent = 0;              // tree parent: the desktop for top-level windows
    HWND owner = 0;               // top-level windows only
    WORD id = 0;                  // child windows only
    IRect rect;                   // window rectangle in the parent's client coordinates
    IRect restored;               // where a maximised window goes back to
    std::string text;
    std::vector<uint8_t> extra;
    std::unique_ptr<WindowState> state;
    std::vector<HWND> children;   // front first
    Region update;                // client coordinates
    bool erasePending = false;
    bool framePending = false;    // the non-client area wants WM_NCPAINT
    bool destroying = false;

    bool Visible() const { return (style & WS_VISIBLE) != 0; }
    bool IsChildStyle() const { return (style & WS_CHILD) != 0; }
    bool Enabled() const { return (style & WS_DISABLED) == 0; }
    bool Topmost() const { return (exStyle & WS_EX_TOPMOST) != 0; }
};

class WindowTable {
public:
    Window* Find(HWND hwnd) const;
    Window& Add(std::unique_ptr<Window> window);
    void Remove(HWND hwnd);
    Window& Desktop() const { return *desktop_; }
    // Windows of the task: every window but the desktop.
    int Count() const { return static_cast<int>(windows_.size()) - (desktop_ ? 1 : 0); }

private:
    std::unordered_map<HWND, std::unique_ptr<Window>> windows_;
    Window* desktop_ = nullptr;
    friend void CreateDesktop(WindowTable&, IRect);
};

// Builds the desktop window, the root of the tree, covering `screen`.
void CreateDesktop(WindowTable& table, IRect screen);

// Lookups through the current platform state.
Window* LookUpWindow(HWND hwnd);      // null for 0, the desktop included
Window* LiveWindow(HWND hwnd);      // null for 0 and for the desktop
Window& DesktopWindow();
bool IsTopLevel(const Window& w);
Window* ParentOf(const Window& w);  // null for the desktop
Window& TopLevelOf(Window& w);      // w itself when it is top-level
bool IsAncestor(HWND ancestor, HWND hwnd);   // strictly above
// The window and its descendants, parents before children.
std::vector<HWND> Subtree(HWND root);
// Top-level windows of the task, front first.
std::vector<HWND> TopLevelWindows();
// Visible on the screen: the window and all its ancestors are visible.
bool ReallyVisible(const Window& w);

// The platform's state of a live window, when it is a T; null otherwise.
template <class T>
T* StateOf(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    return w ? dynamic_cast<T*>(w->state.get()) : nullptr;
}
// Gives the window its state (null to free it now); false when the window is gone.
bool SetStateOf(HWND hwnd, std::unique_ptr<WindowState> state);

}  // namespace win16::user
