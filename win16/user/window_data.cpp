// What a window holds and how it relates to others: its words and longs,
// parent, owner and siblings, its text and its rectangles.
#include <algorithm>
#include <cstring>

#include "win16/user/user_state.h"
#include "win16/user/window_geometry.h"

namespace win16::user {
namespace {

// The whole value must fit: with 4 extra bytes a LONG fits at offset 0, but at offset 2 it would
// end at 6. Negative offsets are refused before the cast, which would turn them into huge numbers.
template <class T>
bool ExtraFits(const Window& w, int offset) {
    return offset >= 0 && static_cast<size_t>(offset) + sizeof(T) <= w.extra.size();
}

// The copy goes through memcpy because the offset need not be aligned for T. Outside the extra
// bytes the result is 0.
template <class T>
T ReadExtra(const Window& w, int offset) {
    T v{};
    if (ExtraFits<T>(w, offset)) std::memcpy(&v, w.extra.data() + offset, sizeof(T));
    return v;
}

// A write that doesn't fit changes nothing and returns 0, which looks the same as an old value of
// 0.
template <class T>
T WriteExtra(Window& w, int offset, T v) {
    T old = ReadExtra<T>(w, offset);
    if (ExtraFits<T>(w, offset)) std::memcpy(w.extra.data() + offset, &v, sizeof(T));
    return old;
}

// The parent of a child window, the owner of a top-level one.
HWND ParentOrOwner(const Window& w) { return IsTopLevel(w) ? w.owner : w.parent; }

}  // namespace
}  // namespace win16::user

using namespace win16::user;
using win16::IPoint;
using win16::IRect;

extern "C" {

// The desktop's handle gives FALSE, since LiveWindow leaves it out.
BOOL WINAPI IsWindow(HWND hwnd) { return LiveWindow(hwnd) != nullptr; }

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    return w && ReallyVisible(*w);
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    return w && w->Enabled();
}

BOOL WINAPI IsChild(HWND hwndParent, HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    if (!w || !LiveWindow(hwndParent)) return FALSE;
    // The walk ends at the top-level window, so an owned window is not a child of its owner, nor a
    // top-level window a child of the desktop.
    for (Window* at = w; at && !IsTopLevel(*at); at = ParentOf(*at)) {
        if (at->parent == hwndParent) return TRUE;
    }
    return FALSE;
}

LONG WINAPI GetWindowLong(HWND hwnd, int nOffset) {
    Window* w = LiveWindow(hwnd);
    if (!w) return 0;
    switch (nOffset) {
    case GWL_WNDPROC: return ProcValue(w->proc);
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    default: return ReadExtra<LONG>(*w, nOffset);
    }
}

LONG WINAPI SetWindowLong(HWND hwnd, int nOffset, LONG nVal) {
    Window* w = LiveWindow(hwnd);
    if (!w) return 0;
    // The old value has to be read before the switch overwrites it.
    LONG old = GetWindowLong(hwnd, nOffset);
    switch (nOffset) {
    case GWL_WNDPROC:
        // A value that yields no procedure leaves the current one in place, so the window is never
        // without one through this call.
        if (auto proc = ProcFrom<WNDPROC>(nVal)) w->proc = proc;
        return old;
    // Only the stored bits change: nothing is repainted or moved in z-order here. The same goes
    // for the extended style.
    case GWL_STYLE: w->style = static_cast<DWORD>(nVal); return old;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(nVal); return old;
    default: return WriteExtra<LONG>(*w, nOffset, nVal);
    }
}

WORD WINAPI GetWindowWord(HWND hwnd, int nOffset) {
    Window* w = LiveWindow(hwnd);
    if (!w) return 0;
    switch (nOffset) {
    case GWW_HINSTANCE: return w->instance;
    case GWW_HWNDPARENT: return ParentOrOwner(*w);
    case GWW_ID: return w->id;
    default: return ReadExtra<WORD>(*w, nOffset);
    }
}

WORD WINAPI SetWindowWord(HWND hwnd, int nOffset, WORD nVal) {
    Window* w = LiveWindow(hwnd);
    if (!w) return 0;
    WORD old = GetWindowWord(hwnd, nOffset);
    switch (nOffset) {
    case GWW_HINSTANCE: w->instance = nVal; return old;
    case GWW_ID: w->id = nVal; return old;
    // Zero clears the owner, a live handle is raised to its top-level window, and an unknown
    // handle or a child window leaves everything as it was.
    case GWW_HWNDPARENT:
        // Only the owner of a top-level window changes this way.
        if (IsTopLevel(*w) && (nVal == 0 || LiveWindow(nVal))) w->owner = nVal ? TopLevelOf(*LiveWindow(nVal)).hwnd : 0;
        return old;
    default: return WriteExtra<WORD>(*w, nOffset, nVal);
    }
}

HWND WINAPI GetParent(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    return w ? ParentOrOwner(*w) : 0;
}

HWND WINAPI GetDesktopWindow(void) { return DesktopWindow().hwnd; }

HWND WINAPI GetWindow(HWND hwnd, UINT fuRel) {
    // The desktop is accepted here, so GW_CHILD on it gives the frontmost top-level window. It has
    // no parent, so the sibling relations give 0.
    Window* w = LookUpWindow(hwnd);
    if (!w) return 0;
    if (fuRel == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
    if (fuRel == GW_OWNER) return w->owner;
    Window* parent = ParentOf(*w);
    if (!parent) return 0;
    const auto& siblings = parent->children;
    // The list runs front to back. With children A, B, C, GW_HWNDNEXT of A is B, the one behind
    // it, and GW_HWNDPREV of A is 0.
    auto at = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (fuRel) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return at != siblings.end() && at + 1 != siblings.end() ? *(at + 1) : 0;
    case GW_HWNDPREV: return at != siblings.end() && at != siblings.begin() ? *(at - 1) : 0;
    default: return 0;
    }
}

void WINAPI SetWindowText(HWND hwnd, LPCSTR lpsz) {
    // The text travels as a segmented pointer that is valid only during the call, so the receiver
    // has to copy what it wants to keep.
    SEGPTR text = MapLS(lpsz);
    SendMessage(hwnd, WM_SETTEXT, 0, static_cast<LPARAM>(text));
    UnMapLS(text);
}

int WINAPI GetWindowText(HWND hwnd, LPSTR lpsz, int cbMax) {
    if (!lpsz || cbMax <= 0) return 0;
    // The buffer already holds an empty string if the window doesn't fill it.
    lpsz[0] = '\0';
    SEGPTR buffer = MapLS(lpsz);
    auto n = static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(cbMax), static_cast<LPARAM>(buffer)));
    UnMapLS(buffer);
    return n;
}

int WINAPI GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

void WINAPI GetWindowRect(HWND hwnd, LPRECT lprc) {
    // The desktop counts as a window here, and an unknown handle clears the rectangle instead of
    // leaving old values in it.
    Window* w = LookUpWindow(hwnd);
    if (!lprc) return;
    *lprc = w ? ToRECT(WindowOnScreen(*w)) : RECT{};
}

void WINAPI GetClientRect(HWND hwnd, LPRECT lprc) {
    Window* w = LookUpWindow(hwnd);
    if (!lprc) return;
    if (!w) {
        *lprc = RECT{};
        return;
    }
    // Only the size is kept: a client area at {4, 24, 204, 124} within its window is returned as
    // {0, 0, 200, 100}.
    IRect c = ClientInWindow(*w);
    *lprc = ToRECT(IRect{0, 0, c.Width(), c.Height()});
}

void WINAPI ScreenToClient(HWND hwnd, LPPOINT lppt) {
    Window* w = LookUpWindow(hwnd);
    if (!w || !lppt) return;
    IPoint o = ClientOrigin(*w);
    // With the client origin at (100, 50), the screen point (130, 70) becomes (30, 20).
    // ClientToScreen adds the same origin back, and both narrow the result to 16 bits.
    lppt->x = static_cast<SHORT>(lppt->x - o.x);
    lppt->y = static_cast<SHORT>(lppt->y - o.y);
}

void WINAPI ClientToScreen(HWND hwnd, LPPOINT lppt) {
    Window* w = LookUpWindow(hwnd);
    if (!w || !lppt) return;
    IPoint o = ClientOrigin(*w);
    lppt->x = static_cast<SHORT>(lppt->x + o.x);
    lppt->y = static_cast<SHORT>(lppt->y + o.y);
}

}  // extern "C"
