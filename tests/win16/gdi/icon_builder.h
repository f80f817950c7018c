// Icon resources assembled in the test: RT_ICON images (a DIB of double
// height: colour rows, then mask rows) and RT_GROUP_ICON directories.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "dib_builder.h"

namespace gdi_test {

// A 4-bit icon image, rows stored bottom first. `index(x, y)` picks the
// colour from SixteenColours(); `clear(x, y)` sets the mask bit (the screen
// shows through).
inline std::vector<uint8_t> IconImageBytes(int width, int height, const std::function<int(int, int)>& index,
                                           const std::function<bool(int, int)>& clear) {
    DibFields s;
    s.width = width;
    s.height = height * 2;
    s.bitCount = 4;
    s.palette = SixteenColours();
    size_t colourStride = static_cast<size_t>((width * 4 + 31) / 32 * 4);
    size_t maskStride = static_cast<size_t>((width + 31) / 32 * 4);
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(colourStride, 0);
        for (int x = 0; x < width; ++x)
            row[x / 2] |= static_cast<uint8_t>((index(x, y) & 0x0F) << ((x & 1) ? 0 : 4));
        s.bits.insert(s.bits.end(), row.begin(), row.end());
    }
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskStride, 0);
        for (int x = 0; x < width; ++x)
            if (clear(x, y)) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x & 7));
        s.bits.insert(s.bits.end(), row.begin(), row.end());
    }
    return BuildDib(s);
}

struct GroupEntry {
    uint8_t width, height, colourCount;
    uint16_t bitCount;
    uint16_t id;
};

inline std::vector<uint8_t> IconGroupBytes(const std::vector<GroupEntry>& entries) {
    std::vector<uint8_t> out;
    PutU16(out, 0);   // reserved
    PutU16(out, 1);   // icons
    PutU16(out, static_cast<uint16_t>(entries.size()));
    for (const auto& e : entries) {
        out.push_back(e.width);
        out.push_back(e.height);
        out.push_back(e.colourCount);
        out.push_back(0);
        PutU16(out, 1);   // planes
        PutU16(out, e.bitCount);
        PutU32(out, 0);   // bytes in the image: not needed to find it
        PutU16(out, e.id);
    }
    return out;
}

}  // namespace gdi_test
