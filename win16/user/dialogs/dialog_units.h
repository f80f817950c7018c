// Dialog units: a quarter of the base width and an eighth of the base
// height. The base is fixed at 6 × 13 pixels, the average character of the
// 8-point dialog fonts.
#pragma once

#include "windows.h"

namespace win16::user::dialogs {

inline constexpr int kBaseUnitX = 6;
inline constexpr int kBaseUnitY = 13;

inline int UnitsToPixelsX(int x) { return MulDiv(x, kBaseUnitX, 4); }
inline int UnitsToPixelsY(int y) { return MulDiv(y, kBaseUnitY, 8); }

}  // namespace win16::user::dialogs
