/*
 * Unpacks what an lParam carries, a point in two signed words or a far pointer that MapSL makes
 * usable, and writes text back through such a pointer.
 */
#include "win16/user/message_params.h"

#include <algorithm>
#include <cstring>

namespace win16::user {

POINT PointFromLParam(LPARAM lParam) { return {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))}; }

std::string_view TextFromLParam(LPARAM lParam) {
    auto text = static_cast<LPCSTR>(MapSL(static_cast<SEGPTR>(lParam)));
    return text ? std::string_view(text) : std::string_view();
}

LRESULT CopyTextToLParam(std::string_view text, WPARAM size, LPARAM lParam) {
    auto buffer = static_cast<LPSTR>(MapSL(static_cast<SEGPTR>(lParam)));
    if (!buffer || size == 0) return 0;
    // One byte is kept for the zero: size 4 and "Hello" give "Hel" and 3.
    size_t n = std::min<size_t>(text.size(), size - 1u);
    if (n) std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

}  // namespace win16::user
