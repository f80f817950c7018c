// STATIC: its icon handle in the window's extra bytes, after the font word.
#pragma once

#include "win16/user/controls/control_support.h"

namespace win16::user {

inline constexpr int kStaticIconOffset = kControlExtraBytes;
inline constexpr int kStaticExtraBytes = kControlExtraBytes + 2;
inline constexpr DWORD kStaticTypeMask = 0x000F;

}  // namespace win16::user
