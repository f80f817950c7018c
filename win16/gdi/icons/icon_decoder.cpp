/*
 * Chooses one image from an icon group directory and turns an image's bytes into a colour array
 * and a transparency array of equal length. The two steps are separate: the id chosen by the first
 * lets the caller fetch the bytes for the second. Lengths are checked before the mask or the
 * directory entries are read, and bad input gives null.
 */
#include <cstdlib>
#include <limits>

#include "win16/gdi/bitmaps/dib.h"
#include "win16/gdi/bitmaps/le_bytes.h"
#include "win16/gdi/icons/icon_image.h"

namespace win16::gdi {

std::optional<IconImage> DecodeIconImage(std::span<const uint8_t> bytes) {
    auto layout = ReadDibLayout(bytes, 2);
    if (!layout) return std::nullopt;
    size_t maskStride = DibStride(layout->width, 1);
    size_t maskOffset = layout->bitsOffset + layout->BitsSize();
    if (maskStride * static_cast<size_t>(layout->rows) > bytes.size() - maskOffset) return std::nullopt;

    IconImage icon;
    icon.size = {layout->width, layout->rows};
    icon.colour = DecodeDibPixels(bytes, *layout);
    icon.transparent.resize(icon.colour.size());
    for (int stored = 0; stored < layout->rows; ++stored) {
        const uint8_t* in = bytes.data() + maskOffset + maskStride * static_cast<size_t>(stored);
        // Rows are stored bottom first unless topDown is set: of 32 rows, stored row 0 is then y =
        // 31.
        int y = layout->topDown ? stored : layout->rows - 1 - stored;
        // The leftmost pixel is a byte's highest bit, so x = 10 reads bit 5 of byte 1.
        for (int x = 0; x < layout->width; ++x)
            icon.transparent[static_cast<size_t>(y) * layout->width + x] = (in[x >> 3] >> (7 - (x & 7))) & 1;
    }
    return icon;
}

std::optional<uint16_t> PickIconImage(std::span<const uint8_t> directory) {
    constexpr size_t kHeader = 6, kEntry = 14;
    if (directory.size() < kHeader) return std::nullopt;
    uint16_t reserved = ReadU16(directory, 0), type = ReadU16(directory, 2), count = ReadU16(directory, 4);
    if (reserved != 0 || type != 1 || count == 0 || directory.size() < kHeader + kEntry * count) return std::nullopt;

    // Nearest to 32 × 32 first, then nearest to four bits a pixel, with
    // deeper images preferred to shallower ones at the same distance.
    std::optional<uint16_t> best;
    long bestScore = std::numeric_limits<long>::max();
    for (size_t i = 0; i < count; ++i) {
        size_t at = kHeader + kEntry * i;
        // A size byte cannot hold 256, so 0 stands for it.
        int width = directory[at] == 0 ? 256 : directory[at];
        int height = directory[at + 1] == 0 ? 256 : directory[at + 1];
        int colours = directory[at + 2];
        int bits = ReadU16(directory, at + 6);
        if (bits == 0) bits = colours == 0 ? 8 : colours <= 2 ? 1 : colours <= 16 ? 4 : 8;
        long depthCost = bits >= 4 ? (bits - 4) * 2 : (4 - bits) * 3;
        // One pixel of size difference outweighs ordinary depth costs. At 32 × 32, 4 bits scores
        // 0, 8 bits 8 and 1 bit 9; 48 × 48 at 4 bits scores 32000.
        long score = (std::abs(width - 32) + std::abs(height - 32)) * 1000L + depthCost;
        // Strictly less, so the earlier of two equal entries wins.
        if (score < bestScore) {
            bestScore = score;
            best = ReadU16(directory, at + 12);
        }
    }
    return best;
}

}  // namespace win16::gdi
