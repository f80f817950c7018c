#include "dib_files.h"

#include "byte_writer.h"
#include "palette.h"

namespace assets {
namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kColourTableSize = 4 * kPalette.size();
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kIconDirectorySize = 6 + 16;

// Rows of a DIB are padded to whole 32-bit words.
uint32_t RowBytes(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

void InfoHeader(ByteWriter& out, int width, int height, uint32_t imageSize, uint32_t coloursUsed) {
    out.U32(kInfoHeaderSize);
    out.U32(static_cast<uint32_t>(width));
    out.U32(static_cast<uint32_t>(height));
    out.U16(1);   // planes
    out.U16(4);   // bits per pixel
    out.U32(0);   // no compression
    out.U32(imageSize);
    out.U32(0);   // no preferred resolution
    out.U32(0);
    out.U32(coloursUsed);
    out.U32(coloursUsed);   // all of them important
}

void ColourTable(ByteWriter& out) {
    for (const Rgb& c : kPalette) {
        out.U8(c.blue);
        out.U8(c.green);
        out.U8(c.red);
        out.U8(0);
    }
}

void FourBitRows(ByteWriter& out, const IndexedImage& image) {
    const uint32_t rowBytes = RowBytes(image.width(), 4);
    for (int y = image.height() - 1; y >= 0; --y) {
        for (uint32_t i = 0; i < rowBytes; ++i) {
            const int x = static_cast<int>(2 * i);
            const uint8_t high = x < image.width() ? image.at(x, y) : 0;
            const uint8_t low = x + 1 < image.width() ? image.at(x + 1, y) : 0;
            out.U8(static_cast<uint8_t>(high << 4 | low));
        }
    }
}

}  // namespace

std::vector<uint8_t> EncodeBmpFile(const IndexedImage& image) {
    const uint32_t imageSize = RowBytes(image.width(), 4) * image.height();
    const uint32_t bitsOffset = kFileHeaderSize + kInfoHeaderSize + kColourTableSize;
    ByteWriter out;
    out.Tag("BM");
    out.U32(bitsOffset + imageSize);
    out.U16(0);
    out.U16(0);
    out.U32(bitsOffset);
    InfoHeader(out, image.width(), image.height(), imageSize, kPalette.size());
    ColourTable(out);
    FourBitRows(out, image);
    return out.bytes();
}

std::vector<uint8_t> EncodeIconFile(const IndexedImage& image, const IndexedImage* mask) {
    const uint32_t xorSize = RowBytes(image.width(), 4) * image.height();
    const uint32_t andSize = RowBytes(image.width(), 1) * image.height();
    const uint32_t imageBytes = kInfoHeaderSize + kColourTableSize + xorSize + andSize;
    ByteWriter out;
    out.U16(0);   // reserved
    out.U16(1);   // an icon, not a cursor
    out.U16(1);   // one image
    out.U8(static_cast<uint8_t>(image.width()));
    out.U8(static_cast<uint8_t>(image.height()));
    out.U8(kPalette.size());
    out.U8(0);
    out.U16(1);   // planes
    out.U16(4);   // bits per pixel
    out.U32(imageBytes);
    out.U32(kIconDirectorySize);
    // An icon image stacks the colour picture and its mask, so its header
    // gives twice the picture's height.
    InfoHeader(out, image.width(), 2 * image.height(), xorSize + andSize, 0);
    ColourTable(out);
    FourBitRows(out, image);
    // The mask's rows, bottom-up, a bit a pixel, the leftmost the highest.
    const uint32_t maskRowBytes = RowBytes(image.width(), 1);
    for (int y = image.height() - 1; y >= 0; --y)
        for (uint32_t i = 0; i < maskRowBytes; ++i) {
            uint8_t bits = 0;
            for (int b = 0; b < 8; ++b) {
                const int x = static_cast<int>(8 * i) + b;
                if (mask && x < image.width() && mask->at(x, y)) bits |= static_cast<uint8_t>(0x80 >> b);
            }
            out.U8(bits);
        }
    return out.bytes();
}

}  // namespace assets
