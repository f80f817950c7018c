// The fixed numbers of the pointer and the keyboard that are no system
// metric of their own.
#pragma once

#include <cstdint>

namespace win16::user {

// Two presses of a button make a double click when the second follows the
// first within this time and within kDoubleClickDistance pixels in x and y.
inline constexpr uint32_t kDoubleClickMs = 500;
inline constexpr int kDoubleClickDistance = 4;

}  // namespace win16::user
