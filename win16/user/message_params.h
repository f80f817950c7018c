// What messages carry in their parameters, read and written one way for
// every window procedure of the platform's own.
#pragma once

#include <string_view>

#include "windows.h"

namespace win16::user {

// The point of a mouse message's lParam (or of GetMessagePos): x in the low
// word, y in the high, both signed. MAKEPOINT reads the same two words
// through a cast of the LPARAM's address, which C++ does not allow.
POINT PointFromLParam(LPARAM lParam);

// The string an lParam points at (WM_SETTEXT, EM_REPLACESEL); empty for none.
std::string_view TextFromLParam(LPARAM lParam);

// WM_GETTEXT's answer: as much of `text` as fits in the caller's buffer of
// `size` bytes, ended by a zero; the count of characters copied.
LRESULT CopyTextToLParam(std::string_view text, WPARAM size, LPARAM lParam);

}  // namespace win16::user
