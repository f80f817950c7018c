// The part of a window that shows on the screen: inside the screen and its
// ancestors' client areas, and not under windows in front of it.
#pragma once

#include <unordered_map>

#include "win16/geometry.h"
#include "win16/user/window.h"

namespace win16::user {

enum class Area { Window, Client };

// Screen coordinates. Siblings in front clip a top-level window always and a
// child window when it has WS_CLIPSIBLINGS; `clipChildren` cuts out the
// window's own visible children.
Region VisibleRegion(const Window& w, Area area, bool clipChildren);

// The pixels each visible window shows (children cut out), before a change
// of the layout, so that what the change uncovers can be repainted.
struct LayoutSnapshot {
    struct Entry {
        IRect rect;     // the window on the screen
        Region shown;
    };
    std::unordered_map<HWND, Entry> windows;
};
LayoutSnapshot TakeLayoutSnapshot();
// Invalidates in every window what it shows now and did not show before (all
// of it when it moved), with erasing; paints the uncovered desktop.
void RepaintUncovered(const LayoutSnapshot& before);

}  // namespace win16::user
