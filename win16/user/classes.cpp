/*
 * Keeps window classes in one list in the user state, with a flag that tells the platform's from
 * the task's. Registration checks the request, gets an atom for the name and appends a new record;
 * lookups match by atom or by name without regard to case. Each record is allocated on its own, so
 * a pointer from FindClass survives later registrations, but not the unregistering of its class.
 */
#include "win16/user/classes.h"

#include <algorithm>
#include <cstring>

#include "win16/core/core.h"
#include "win16/user/user_state.h"

namespace win16::user {
namespace {

bool NameMatches(const WindowClass& c, LPCSTR name) {
    // An atom travels in the pointer's own value, so there is no string to read.
    if (IS_INTRESOURCE(name)) return c.atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    return lstrcmpi(c.name.c_str(), name) == 0;
}

WindowClass* FindOwnClass(LPCSTR name, HINSTANCE instance) {
    for (auto& c : State().classes) {
        if (!c->system && c->instance == instance && NameMatches(*c, name)) return c.get();
    }
    return nullptr;
}

std::unique_ptr<WindowClass> MakeClass(const WNDCLASS& wc, std::string name) {
    auto c = std::make_unique<WindowClass>();
    c->atom = InternAtom(name);
    c->name = std::move(name);
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    // A negative count becomes 0; cast to size_t below, it would ask for a huge block.
    c->classExtra = std::max(0, wc.cbClsExtra);
    c->windowExtra = std::max(0, wc.cbWndExtra);
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    c->menuName = wc.lpszMenuName;
    c->extra.assign(static_cast<size_t>(c->classExtra), 0);
    return c;
}

// An atom passes by its form alone; an empty string is refused, as InternAtom has no number for
// it.
bool Valid(const WNDCLASS* wc) {
    return wc && wc->lpfnWndProc && wc->lpszClassName && (IS_INTRESOURCE(wc->lpszClassName) || *wc->lpszClassName);
}

}  // namespace

std::string ClassNameText(LPCSTR name) {
    if (!name) return {};
    if (!IS_INTRESOURCE(name)) return name;
    auto atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    std::string text = AtomName(atom);
    // Atom 5 lies below the table's range, so it gives "#5".
    return text.empty() ? "#" + std::to_string(atom) : text;
}

WindowClass* FindClass(LPCSTR name, HINSTANCE instance) {
    if (!name) return nullptr;
    if (WindowClass* own = FindOwnClass(name, instance)) return own;
    for (auto& c : State().classes) {
        if (!c->system && (c->style & CS_GLOBALCLASS) && NameMatches(*c, name)) return c.get();
    }
    for (auto& c : State().classes) {
        if (c->system && NameMatches(*c, name)) return c.get();
    }
    return nullptr;
}

ATOM RegisterSystemClass(const WNDCLASS& wc) {
    if (!Valid(&wc)) return 0;
    auto c = MakeClass(wc, ClassNameText(wc.lpszClassName));
    c->system = true;
    // Whatever instance the caller filled in is dropped: FindClass finds these by the flag, for
    // any instance.
    c->instance = 0;
    ATOM atom = c->atom;
    State().classes.push_back(std::move(c));
    return atom;
}

}  // namespace win16::user

using namespace win16::user;

extern "C" {

ATOM WINAPI RegisterClass(const WNDCLASS FAR* lpwc) {
    if (!Valid(lpwc)) return 0;
    std::string name = ClassNameText(lpwc->lpszClassName);
    if (win16::core::Fails("RegisterClass", name)) return 0;
    // Only the instance's own classes clash. A name that a global or platform class has is
    // allowed, and FindClass then prefers the new one for this instance.
    if (FindOwnClass(lpwc->lpszClassName, lpwc->hInstance)) return 0;
    auto c = MakeClass(*lpwc, name);
    // The atom table is full; nothing has been added to the list yet.
    if (!c->atom) return 0;
    ATOM atom = c->atom;
    State().classes.push_back(std::move(c));
    return atom;
}

BOOL WINAPI UnregisterClass(LPCSTR lpszClassName, HINSTANCE hinst) {
    if (!lpszClassName) return FALSE;
    WindowClass* c = FindOwnClass(lpszClassName, hinst);
    // The platform's classes are not found by FindOwnClass, so a task cannot remove them.
    if (!c || c->liveWindows > 0) return FALSE;
    std::erase_if(State().classes, [c](const auto& p) { return p.get() == c; });
    return TRUE;
}

BOOL WINAPI GetClassInfo(HINSTANCE hinst, LPCSTR lpszClassName, LPWNDCLASS lpwc) {
    WindowClass* c = FindClass(lpszClassName, hinst);
    if (!c || !lpwc) return FALSE;
    lpwc->style = c->style;
    lpwc->lpfnWndProc = c->proc;
    lpwc->cbClsExtra = c->classExtra;
    lpwc->cbWndExtra = c->windowExtra;
    lpwc->hInstance = c->instance;
    lpwc->hIcon = c->icon;
    lpwc->hCursor = c->cursor;
    lpwc->hbrBackground = c->background;
    lpwc->lpszMenuName = c->menuName;
    // The caller's own pointer goes back, whether string or atom, not the registered spelling.
    lpwc->lpszClassName = lpszClassName;
    return TRUE;
}

}  // extern "C"
