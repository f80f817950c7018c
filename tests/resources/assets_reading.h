// Reading the committed art and sound back for the asset tests: the raw
// bytes, little-endian fields, and four-bit DIB pixels as palette indices.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_support/module_support/four_bit_rows.h"

namespace asset_test {

inline std::filesystem::path CommittedResource(const std::string& name) {
    return std::filesystem::path(KORVANE_SOURCE_DIR) / "resources" / name;
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b.at(at) | b.at(at + 1) << 8);
}
inline uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return U16(b, at) | static_cast<uint32_t>(U16(b, at + 2)) << 16;
}
inline std::string Tag(const std::vector<uint8_t>& b, size_t at) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

// The colour table every frame and the icon must carry, as blue, green, red, 0.
inline const std::vector<uint8_t>& ExpectedColourTable() {
    static const std::vector<uint8_t> table{
        0, 0, 0, 0,       0, 0, 191, 0,     0, 191, 0, 0,     0, 191, 191, 0,
        191, 0, 0, 0,     191, 0, 191, 0,   191, 191, 0, 0,   192, 192, 192, 0,
        128, 128, 128, 0, 0, 0, 255, 0,     0, 255, 0, 0,     0, 255, 255, 0,
        255, 0, 0, 0,     255, 0, 255, 0,   255, 255, 0, 0,   255, 255, 255, 0,
    };
    return table;
}

enum : uint8_t { kBlack = 0, kLightGrey = 7, kYellow = 11, kWhite = 15 };

// Palette indices, row 0 at the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint8_t at(int x, int y) const { return indices.at(static_cast<size_t>(y) * width + x); }
    // Outside the picture counts as black.
    uint8_t get(int x, int y) const { return contains(x, y) ? at(x, y) : uint8_t{kBlack}; }
    // The bolt runs on past the picture's edges, so outside may be white.
    bool whiteOrOutside(int x, int y) const { return !contains(x, y) || at(x, y) == kWhite; }
};

// Bottom-up four-bit rows starting at `bits`, as a picture.
inline Picture UnpackFourBitRows(const std::vector<uint8_t>& b, size_t bits, int width, int height) {
    return Picture{width, height, korvane_test::UnpackFourBitRows(b, bits, width, height)};
}

// A committed frame: the .bmp's pixels after its 14-byte file header, its
// 40-byte info header and its 64-byte colour table.
inline Picture FramePicture(int frame) {
    const std::vector<uint8_t> b = ReadBytes(CommittedResource("bounce" + std::to_string(frame) + ".bmp"));
    return UnpackFourBitRows(b, 14 + 40 + 64, 148, 148);
}

}  // namespace asset_test
