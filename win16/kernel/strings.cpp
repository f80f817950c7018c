// KERNEL's and USER's string calls. A null pointer reads as the empty string
// and is never written through.
//
// AnsiUpper and AnsiLower convert the whole string in place. The platform we
// replace also converted one character passed in the low word of a pointer
// whose high word is zero; our pointers are flat 64-bit ones, so that form
// does not exist here.
#include <cstring>

#include "win16/kernel/charset_1252.h"
#include "windows.h"

using namespace win16::kernel;

namespace {

std::string_view View(LPCSTR s) { return s ? s : ""; }

int Sign(int v) { return (v > 0) - (v < 0); }

template <uint8_t (*Convert)(uint8_t)>
LPSTR ConvertInPlace(LPSTR s) {
    if (!s) return s;
    for (char* p = s; *p; ++p) *p = static_cast<char>(Convert(static_cast<uint8_t>(*p)));
    return s;
}

}  // namespace

extern "C" {

int WINAPI lstrlen(LPCSTR lpszString) { return lpszString ? static_cast<int>(std::strlen(lpszString)) : 0; }

int WINAPI lstrcmp(LPCSTR lpszString1, LPCSTR lpszString2) {
    const std::string_view a = View(lpszString1), b = View(lpszString2);
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    const int bytes = n ? std::memcmp(a.data(), b.data(), n) : 0;
    if (bytes != 0) return Sign(bytes);
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

int WINAPI lstrcmpi(LPCSTR lpszString1, LPCSTR lpszString2) {
    return Sign(CompareIgnoringCase1252(View(lpszString1), View(lpszString2)));
}

LPSTR WINAPI lstrcpy(LPSTR lpszString1, LPCSTR lpszString2) {
    if (!lpszString1) return nullptr;
    const std::string_view src = View(lpszString2);
    std::memmove(lpszString1, src.data(), src.size());
    lpszString1[src.size()] = '\0';
    return lpszString1;
}

LPSTR WINAPI lstrcat(LPSTR lpszString1, LPCSTR lpszString2) {
    if (!lpszString1) return nullptr;
    lstrcpy(lpszString1 + std::strlen(lpszString1), lpszString2);
    return lpszString1;
}

LPSTR WINAPI AnsiUpper(LPSTR lpszString) { return ConvertInPlace<ToUpper1252>(lpszString); }
LPSTR WINAPI AnsiLower(LPSTR lpszString) { return ConvertInPlace<ToLower1252>(lpszString); }

BOOL WINAPI IsCharAlpha(char ch) { return IsAlpha1252(static_cast<uint8_t>(ch)) ? TRUE : FALSE; }
BOOL WINAPI IsCharUpper(char ch) { return IsUpper1252(static_cast<uint8_t>(ch)) ? TRUE : FALSE; }
BOOL WINAPI IsCharLower(char ch) { return IsLower1252(static_cast<uint8_t>(ch)) ? TRUE : FALSE; }

}  // extern "C"
