// The module's three flash frames, decoded from its own compiled resources,
// and a model of the screen built from them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "test_support/module_support/four_bit_rows.h"
#include "test_support/module_support/module_image.h"
#include "test_support/module_support/res_file.h"

namespace korvane_test {

using Pixel = uint32_t;  // 0x00RRGGBB

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    Pixel At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// The 16 colours every frame and the screen of the running saver use.
inline const std::set<Pixel>& SaverPalette() {
    static const std::set<Pixel> palette = {
        0x000000, 0xBF0000, 0x00BF00, 0xBFBF00, 0x0000BF, 0xBF00BF, 0x00BFBF, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    return palette;
}

// A packed 4-bit, bottom-up device-independent bitmap as a bitmap resource holds it.
inline std::optional<Image> DecodeDib4(const std::vector<uint8_t>& dib) {
    auto r32 = [&](size_t at) {
        return uint32_t(dib[at]) | uint32_t(dib[at + 1]) << 8 | uint32_t(dib[at + 2]) << 16 |
               uint32_t(dib[at + 3]) << 24;
    };
    if (dib.size() < 40) return std::nullopt;
    uint32_t headerSize = r32(0);
    int width = int(r32(4));
    int height = int(r32(8));
    int bits = dib[14] | dib[15] << 8;
    if (bits != 4 || width <= 0 || height <= 0) return std::nullopt;
    size_t table = headerSize;
    size_t pixels = table + 16 * 4;
    size_t stride = ((size_t(width) * 4 + 31) / 32) * 4;
    if (dib.size() < pixels + stride * height) return std::nullopt;
    std::vector<uint8_t> indices = UnpackFourBitRows(dib, pixels, width, height);
    Image image{width, height, std::vector<Pixel>(indices.size())};
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint8_t* quad = &dib[table + size_t(indices[i]) * 4];
        image.pixels[i] = Pixel(quad[2]) << 16 | Pixel(quad[1]) << 8 | quad[0];
    }
    return image;
}

// Frame 1, 2 or 3 as the module's resources hold it.
inline Image Frame(int number) {
    static const char* const names[] = {"BounceDIB", "Bounce2DIB", "Bounce3DIB"};
    auto dib = FindRes(korvane::ModuleImage().resources, Ordinal(kResBitmap), Named(names[number - 1]));
    if (!dib) return {};
    auto image = DecodeDib4(*dib);
    return image ? *image : Image{};
}

// What the screen should show, painted the way the saver paints it.
class ScreenModel {
public:
    ScreenModel(int width, int height) : image_{width, height, std::vector<Pixel>(size_t(width) * height, 0)} {}

    void Blit(const Image& frame, int x, int y) {
        for (int sy = 0; sy < frame.height; ++sy)
            for (int sx = 0; sx < frame.width; ++sx) Set(x + sx, y + sy, frame.At(sx, sy));
    }
    void FillBlack(int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) Set(x, y, 0);
    }
    void Clear() { std::fill(image_.pixels.begin(), image_.pixels.end(), 0); }
    const std::vector<Pixel>& Pixels() const { return image_.pixels; }
    int Width() const { return image_.width; }

private:
    void Set(int x, int y, Pixel p) {
        if (x >= 0 && y >= 0 && x < image_.width && y < image_.height) image_.pixels[size_t(y) * image_.width + x] = p;
    }
    Image image_;
};

// Empty when the two screens agree; otherwise where and how they first differ.
inline std::string FirstDifference(const std::vector<Pixel>& actual, const std::vector<Pixel>& expected,
                                   int width) {
    if (actual.size() != expected.size()) return "screens of different sizes";
    size_t count = 0;
    size_t first = 0;
    for (size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i] && count++ == 0) first = i;
    if (count == 0) return {};
    char text[160];
    std::snprintf(text, sizeof text, "%zu pixels differ; first at (%zu, %zu): 0x%06X, expected 0x%06X", count,
                  first % width, first / width, unsigned(actual[first]), unsigned(expected[first]));
    return text;
}

// Pixels outside the saver's 16 colours.
inline size_t OffPalettePixels(const std::vector<Pixel>& pixels) {
    size_t count = 0;
    for (Pixel p : pixels) count += SaverPalette().count(p) == 0;
    return count;
}

}  // namespace korvane_test
