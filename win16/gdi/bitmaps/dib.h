// Device-independent bitmaps, packed as resources hold them: a
// BITMAPINFOHEADER, the colour table, then the pixel rows (each padded to
// four bytes, bottom row first unless the height is negative).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "win16/geometry.h"

namespace win16::gdi {

struct DecodedDib {
    ISize size;
    int bitCount = 0;
    std::vector<uint32_t> palette;   // 0x00RRGGBB
    std::vector<uint32_t> pixels;    // 0x00RRGGBB, top row first
};

// Null for anything damaged: a short or truncated buffer, a header or colour
// table running past the end, a bit count other than 1, 4, 8, 24 or 32,
// compression, more than one plane, or an absurd size.
std::optional<DecodedDib> DecodeDib(std::span<const uint8_t> packed);

// The checked shape of a packed DIB whose pixel rows are `rows` high; icons
// store two images (colour and mask) in one DIB of double height.
struct DibLayout {
    int width = 0;
    int rows = 0;
    bool topDown = false;
    int bitCount = 0;
    std::vector<uint32_t> palette;
    size_t bitsOffset = 0;   // first byte of the pixel rows
    size_t stride = 0;       // bytes per row

    size_t BitsSize() const { return stride * static_cast<size_t>(rows); }
};

// `heightDivisor` is 1 for a bitmap and 2 for an icon image; the rows of
// height / heightDivisor must lie within `bytes`.
std::optional<DibLayout> ReadDibLayout(std::span<const uint8_t> bytes, int heightDivisor);

// The pixels of a layout ReadDibLayout accepted, top row first. Indexes past
// the colour table read as black.
std::vector<uint32_t> DecodeDibPixels(std::span<const uint8_t> bytes, const DibLayout& layout);

// Bytes per row of `width` pixels at `bitCount`, padded to four bytes.
constexpr size_t DibStride(int64_t width, int bitCount) {
    return static_cast<size_t>((width * bitCount + 31) / 32 * 4);
}

}  // namespace win16::gdi
