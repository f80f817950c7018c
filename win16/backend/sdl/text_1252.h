// Typed text arrives as UTF-8; the task reads Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace win16::sdl {

// Converts UTF-8 to Windows-1252. Characters that 1252 cannot hold, C1
// controls and malformed sequences are dropped.
std::string Utf8To1252(std::string_view utf8);

}  // namespace win16::sdl
