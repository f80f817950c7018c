// Rectangles as a failed expectation shows them: {left, top, right, bottom}.
#pragma once

#include <ostream>

#include "win16/geometry.h"

namespace win16 {

inline void PrintTo(const IRect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

}  // namespace win16
