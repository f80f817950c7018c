/*
 * Keeps each parent's `children` list in front-to-back order. Moves take the window out of the
 * list, work out which positions its band allows, and put it back there. LiftOwnedWindows then
 * repairs the owner order that the move may have upset.
 */
#include "win16/user/z_order.h"

#include <algorithm>

namespace win16::user {
namespace {

// Follows the chain of owners, so a window owned by an owned window counts too.
bool OwnedBy(const Window& w, HWND owner) {
    for (const Window* at = &w; at && at->owner; at = LookUpWindow(at->owner)) {
        if (at->owner == owner) return true;
    }
    return false;
}

// Counts the leading top-most windows and stops at the first other one, so it relies on the
// top-most windows standing together at the front.
size_t TopmostCount(const std::vector<HWND>& list) {
    size_t i = 0;
    while (i < list.size()) {
        const Window* other = LookUpWindow(list[i]);
        if (!other || !other->Topmost()) break;
        ++i;
    }
    return i;
}

// The positions in `list` (which does not hold `w`) where `w` may stand.
size_t BandStart(const std::vector<HWND>& list, const Window& w) {
    // In the list T1, T2, A, B with two top-most windows, a normal window may stand at 2 to 4 and
    // a top-most one at 0 to 2. Child windows have no bands and may stand anywhere.
    return !IsTopLevel(w) || w.Topmost() ? 0 : TopmostCount(list);
}

size_t BandEnd(const std::vector<HWND>& list, const Window& w) {
    return !IsTopLevel(w) || !w.Topmost() ? list.size() : TopmostCount(list);
}

void Erase(std::vector<HWND>& list, HWND h) { std::erase(list, h); }

// Keeps every owned window in front of its owner (within its band).
void LiftOwnedWindows(Window& parent) {
    auto& list = parent.children;
    // Each move shifts positions and may put another owned window behind its owner, so the scan
    // starts again until a full pass moves nothing.
    for (bool moved = true; moved;) {
        moved = false;
        for (size_t i = 0; i < list.size() && !moved; ++i) {
            const Window* w = LookUpWindow(list[i]);
            const Window* owner = w ? LookUpWindow(w->owner) : nullptr;
            if (!owner || owner->Topmost() != w->Topmost()) continue;
            // Searches only the part in front of the window; an owner found there is wrongly
            // ahead. With owner A and owned B, the list A, B becomes B, A.
            auto ownerAt = std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i), w->owner);
            if (ownerAt == list.begin() + static_cast<std::ptrdiff_t>(i)) continue;
            HWND h = list[i];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            // `ownerAt` lies before the erased element, so the erase leaves the iterator valid.
            list.insert(ownerAt, h);
            moved = true;
        }
    }
}

}  // namespace

void LinkWindow(Window& w) {
    Window* parent = ParentOf(w);
    if (!parent) return;
    auto& list = parent->children;
    if (IsTopLevel(w)) {
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(BandStart(list, w)), w.hwnd);
    } else {
        list.push_back(w.hwnd);
    }
}

void UnlinkWindow(Window& w) {
    if (Window* parent = ParentOf(w)) Erase(parent->children, w.hwnd);
}

void RaiseWindow(Window& w) {
    Window* parent = ParentOf(w);
    if (!parent) return;
    auto& list = parent->children;
    // The window and those it owns move together, keeping their order.
    std::vector<HWND> group;
    // Collected in list order before anything is removed, which is what keeps the group's order.
    for (HWND h : list) {
        Window* other = LookUpWindow(h);
        if (h == w.hwnd || (other && OwnedBy(*other, w.hwnd))) group.push_back(h);
    }
    for (HWND h : group) Erase(list, h);
    // Measured after the removal, because BandStart expects a list without `w`.
    size_t at = BandStart(list, w);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), group.begin(), group.end());
    LiftOwnedWindows(*parent);
}

void PlaceWindowBehind(Window& w, HWND after) {
    Window* parent = ParentOf(w);
    if (!parent) return;
    auto& list = parent->children;
    Erase(list, w.hwnd);
    size_t start = BandStart(list, w);
    size_t end = BandEnd(list, w);
    // The back of the band serves both HWND_BOTTOM and an `after` that is not among the siblings.
    size_t at = end;
    if (after != HWND_BOTTOM) {
        auto it = std::find(list.begin(), list.end(), after);
        // The clamp keeps the window in its band: in T1, T2, A, B a normal window placed behind T1
        // asks for 1 and gets 2.
        if (it != list.end()) at = std::clamp(static_cast<size_t>(it - list.begin()) + 1, start, end);
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), w.hwnd);
    LiftOwnedWindows(*parent);
}

void SetTopmost(Window& w, bool topmost) {
    if (!IsTopLevel(w) || w.Topmost() == topmost) return;
    if (topmost) {
        w.exStyle |= WS_EX_TOPMOST;
    } else {
        w.exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    }
    // The style bit has to change first, since RaiseWindow reads it to choose the band.
    RaiseWindow(w);
}

}  // namespace win16::user
