// Packed DIBs assembled byte by byte, so a test controls every header field.
#pragma once

#include <cstdint>
#include <vector>

namespace gdi_test {

struct DibFields {
    uint32_t headerSize = 40;
    int32_t width = 0;
    int32_t height = 0;   // negative: top row first
    uint16_t planes = 1;
    uint16_t bitCount = 4;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    uint32_t coloursUsed = 0;
    std::vector<uint32_t> palette;   // 0x00RRGGBB, written as RGBQUADs
    std::vector<uint8_t> bits;       // the pixel rows exactly as stored
};

inline void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline std::vector<uint8_t> BuildDib(const DibFields& s) {
    std::vector<uint8_t> out;
    PutU32(out, s.headerSize);
    PutU32(out, static_cast<uint32_t>(s.width));
    PutU32(out, static_cast<uint32_t>(s.height));
    PutU16(out, s.planes);
    PutU16(out, s.bitCount);
    PutU32(out, s.compression);
    PutU32(out, s.imageSize);
    PutU32(out, 0);   // x pixels per metre
    PutU32(out, 0);   // y pixels per metre
    PutU32(out, s.coloursUsed);
    PutU32(out, 0);   // colours important
    out.resize(s.headerSize > out.size() ? s.headerSize : out.size(), 0);
    for (uint32_t c : s.palette) {
        out.push_back(static_cast<uint8_t>(c));         // blue
        out.push_back(static_cast<uint8_t>(c >> 8));    // green
        out.push_back(static_cast<uint8_t>(c >> 16));   // red
        out.push_back(0);
    }
    out.insert(out.end(), s.bits.begin(), s.bits.end());
    return out;
}

// The sixteen colours of the module's frames, a typical 4-bit table.
inline std::vector<uint32_t> SixteenColours() {
    return {0x000000, 0xBF0000, 0x00BF00, 0xBFBF00, 0x0000BF, 0xBF00BF, 0x00BFBF, 0xC0C0C0,
            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
}

}  // namespace gdi_test
