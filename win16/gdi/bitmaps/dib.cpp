/*
 * Turns a packed DIB (header, colour table, then pixel rows) into 0x00RRGGBB pixels, top row
 * first. ReadDibLayout checks the header against the bytes at hand and works out where table and
 * rows lie; DecodeDibPixels then relies on that layout without checking again. DecodeDib joins the
 * two for a plain bitmap, and gives nothing when the layout is refused.
 */
#include "win16/gdi/bitmaps/dib.h"

#include <cstdlib>

#include "win16/gdi/bitmaps/bitmap_bits.h"
#include "win16/gdi/bitmaps/le_bytes.h"

namespace win16::gdi {
namespace {

constexpr size_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;   // BI_RGB

bool KnownBitCount(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

uint32_t PaletteEntry(std::span<const uint8_t> b, size_t at) {
    // RGBQUAD: blue, green, red, reserved.
    return (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 1]) << 8) | b[at];
}

}  // namespace

// The header's height may cover several stacked images of equal size: with heightDivisor 2, a
// height of 64 yields 32 rows. The divisor must not be zero, and a height it does not divide
// evenly is refused.
std::optional<DibLayout> ReadDibLayout(std::span<const uint8_t> bytes, int heightDivisor) {
    if (bytes.size() < kInfoHeaderSize) return std::nullopt;
    uint32_t headerSize = ReadU32(bytes, 0);
    int64_t width = ReadI32(bytes, 4);
    int64_t height = ReadI32(bytes, 8);
    uint16_t planes = ReadU16(bytes, 12);
    int bitCount = ReadU16(bytes, 14);
    uint32_t compression = ReadU32(bytes, 16);
    uint32_t imageSize = ReadU32(bytes, 20);
    uint32_t coloursUsed = ReadU32(bytes, 32);

    if (headerSize < kInfoHeaderSize || headerSize > bytes.size()) return std::nullopt;
    if (planes != 1 || !KnownBitCount(bitCount) || compression != kUncompressed) return std::nullopt;
    // Taken in 64 bits, so even the lowest 32-bit height has a magnitude.
    int64_t magnitude = std::llabs(height);
    if (magnitude % heightDivisor != 0) return std::nullopt;
    int64_t rows = magnitude / heightDivisor;
    if (!AcceptableSurfaceSize(width, rows)) return std::nullopt;

    // A table of 2^bits entries unless the header says fewer; true-colour
    // DIBs may carry one for palette devices, which we skip.
    uint32_t maxColours = bitCount <= 8 ? 1u << bitCount : 256u;
    if (coloursUsed > maxColours) return std::nullopt;
    // Zero means a full table up to 8 bits and none above. A 4-bit DIB with a 40-byte header and
    // zero here has 16 entries, so its pixels start at 40 + 16 * 4 = 104.
    uint32_t colours = coloursUsed != 0 ? coloursUsed : (bitCount <= 8 ? maxColours : 0);
    size_t tableEnd = headerSize + static_cast<size_t>(colours) * 4;
    if (tableEnd > bytes.size()) return std::nullopt;

    DibLayout layout;
    layout.width = static_cast<int>(width);
    layout.rows = static_cast<int>(rows);
    layout.topDown = height < 0;
    layout.bitCount = bitCount;
    layout.bitsOffset = tableEnd;
    layout.stride = DibStride(width, bitCount);
    size_t available = bytes.size() - tableEnd;
    // The header's own image size may be zero, so the size computed from the layout is tested as
    // well.
    if (imageSize > available || layout.BitsSize() > available) return std::nullopt;
    if (bitCount <= 8) {
        layout.palette.reserve(colours);
        for (uint32_t i = 0; i < colours; ++i) layout.palette.push_back(PaletteEntry(bytes, headerSize + i * 4));
    }
    return layout;
}

// `layout` must come from ReadDibLayout for these same bytes.
std::vector<uint32_t> DecodeDibPixels(std::span<const uint8_t> bytes, const DibLayout& layout) {
    std::vector<uint32_t> pixels(static_cast<size_t>(layout.width) * layout.rows);
    const int bits = layout.bitCount;
    auto colourOf = [&](uint32_t index) -> uint32_t {
        // The table may be shorter than the bit count can index; an index past its end becomes
        // black.
        return index < layout.palette.size() ? layout.palette[index] : 0;
    };
    for (int stored = 0; stored < layout.rows; ++stored) {
        const uint8_t* in = bytes.data() + layout.bitsOffset + static_cast<size_t>(stored) * layout.stride;
        // A positive height stores the bottom row first: of 32 rows, stored row 0 lands at y 31.
        int y = layout.topDown ? stored : layout.rows - 1 - stored;
        uint32_t* out = pixels.data() + static_cast<size_t>(y) * layout.width;
        for (int x = 0; x < layout.width; ++x) {
            switch (bits) {
                // The leftmost pixel is the high bit: x = 10 reads byte 1, shifted right by 5.
                case 1: out[x] = colourOf((in[x >> 3] >> (7 - (x & 7))) & 1); break;
                // Two pixels a byte, the even one in the high half.
                case 4: out[x] = colourOf((x & 1) ? in[x >> 1] & 0x0F : in[x >> 1] >> 4); break;
                case 8: out[x] = colourOf(in[x]); break;
                default: {
                    // Three or four bytes a pixel, blue first; a fourth byte is dropped, leaving
                    // the top byte zero.
                    const uint8_t* p = in + static_cast<size_t>(x) * (bits / 8);
                    out[x] = (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
                }
            }
        }
    }
    return pixels;
}

std::optional<DecodedDib> DecodeDib(std::span<const uint8_t> packed) {
    auto layout = ReadDibLayout(packed, 1);
    if (!layout) return std::nullopt;
    DecodedDib dib;
    dib.size = {layout->width, layout->rows};
    dib.bitCount = layout->bitCount;
    dib.pixels = DecodeDibPixels(packed, *layout);
    // Moved out only now, since decoding the pixels looks colours up in it.
    dib.palette = std::move(layout->palette);
    return dib;
}

}  // namespace win16::gdi
