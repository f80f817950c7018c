// Screen pictures as PNG files: 8-bit RGB, written with libpng.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "win16/headless.h"

namespace win16::headless {
namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

bool WritePng(const std::string& path, ISize size, const std::vector<Pixel>& pixels) {
    if (size.width <= 0 || size.height <= 0) return false;
    // The cast widens the product before it can overflow int; a 640 by 480 picture needs exactly
    // 307200 pixels.
    if (pixels.size() != static_cast<size_t>(size.width) * size.height) return false;
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Made before setjmp, so the jump back skips neither its construction nor its destruction, and
    // it is freed on either return.
    std::vector<png_byte> row(static_cast<size_t>(size.width) * 3);
    // libpng reports errors by jumping back here; nothing below owns memory
    // that the jump would leak.
    if (!info || setjmp(png_jmpbuf(png))) {
        // info may still be null here; libpng accepts that and frees only png.
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(size.width), static_cast<png_uint_32>(size.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size.height; ++y) {
        const Pixel* in = pixels.data() + static_cast<size_t>(y) * size.width;
        for (int x = 0; x < size.width; ++x) {
            // Each cast keeps the low eight bits: 0x123456 becomes 0x12, 0x34, 0x56, and the top
            // byte is dropped.
            row[x * 3 + 0] = static_cast<png_byte>(in[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(in[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(in[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing here brings a late write error, such as a full disk, into the result; the closer
    // ignores what fclose returns.
    return std::fflush(file.get()) == 0;
}

}  // namespace win16::headless
