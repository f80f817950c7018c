// Window classes: the task's own (per instance, or global with
// CS_GLOBALCLASS) and the platform's (instance 0).
#pragma once

#include <string>
#include <string_view>

#include "win16/user/window.h"

namespace win16::user {

// The class a window of `instance` gets for `name` (a string or an atom):
// the instance's own, then a global one, then the platform's.
WindowClass* FindClass(LPCSTR name, HINSTANCE instance);
// The name as text: "#<number>" for an atom that names nothing.
std::string ClassNameText(LPCSTR name);
// Registers one of the platform's own classes (controls, for instance).
ATOM RegisterSystemClass(const WNDCLASS& wc);

// Registered names share one table, 0xC000 to 0xFFFF, without regard to case.
ATOM InternAtom(std::string_view name);
ATOM LookUpAtom(std::string_view name);
std::string AtomName(ATOM atom);

}  // namespace win16::user
