// Four-bit, bottom-up DIB rows as palette indices, row 0 at the top: how the
// tests read the art back, independently of the platform's own decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvane_test {

// Unpacks `height` rows of `width` pixels starting at `bits`, high nibble
// first, each row padded to four bytes. Reads past the end throw.
inline std::vector<uint8_t> UnpackFourBitRows(const std::vector<uint8_t>& b, size_t bits, int width, int height) {
    std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
    const size_t rowBytes = ((static_cast<size_t>(width) * 4 + 31) / 32) * 4;
    for (int y = 0; y < height; ++y) {
        const size_t row = bits + static_cast<size_t>(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const uint8_t pair = b.at(row + x / 2);
            indices[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(x % 2 == 0 ? pair >> 4 : pair & 0x0F);
        }
    }
    return indices;
}

}  // namespace korvane_test
