/*
 * Enlarges the picture in memory, converts the palette to libpng's form and passes both to
 * EncodePalettePng, which makes the libpng calls. The pixel vector and the file handle stay with
 * the caller, so an error jump inside the encoder skips no destructor.
 */
#include "png_preview.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "palette.h"

namespace assets {
namespace {

// Only trivially destructible locals here: libpng reports errors by longjmp.
bool EncodePalettePng(FILE* out, int width, int height, const png_color* colours, int colourCount,
                      const png_byte* pixels) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 when first called; a later libpng error comes back here with another value,
    // and the write structures are freed.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, colourCount);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<size_t>(y) * width);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePngPreview(const std::filesystem::path& file, const IndexedImage& image, int scale) {
    const int width = image.width() * scale;
    const int height = image.height() * scale;
    std::vector<png_byte> pixels(static_cast<size_t>(width) * height);
    // Integer division repeats the source pixels: at scale 8, columns 0 to 7 read source column 0
    // and 8 to 15 read column 1.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = image.at(x / scale, y / scale);
    std::array<png_color, kPalette.size()> colours;
    for (size_t i = 0; i < kPalette.size(); ++i) colours[i] = {kPalette[i].red, kPalette[i].green, kPalette[i].blue};

    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) return false;
    if (!EncodePalettePng(out.get(), width, height, colours.data(), static_cast<int>(colours.size()), pixels.data()))
        return false;
    // Released first, so the deleter does not close the file again; the result counts because
    // buffered bytes may fail only now.
    return std::fclose(out.release()) == 0;
}

}  // namespace assets
