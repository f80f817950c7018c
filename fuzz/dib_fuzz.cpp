// Any bytes as a packed DIB (a bitmap resource, or an icon image at half
// height): refused, or decoded into exactly width x height pixels.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "win16/gdi/bitmaps/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> packed(data, size);
    if (const auto dib = win16::gdi::DecodeDib(packed)) {
        const size_t expected = static_cast<size_t>(dib->size.width) * static_cast<size_t>(dib->size.height);
        if (dib->size.width <= 0 || dib->size.height <= 0 || dib->pixels.size() != expected) std::abort();
    }
    if (const auto layout = win16::gdi::ReadDibLayout(packed, 2)) {
        if (layout->bitsOffset + layout->BitsSize() > size) std::abort();
        const auto pixels = win16::gdi::DecodeDibPixels(packed, *layout);
        if (pixels.size() != static_cast<size_t>(layout->width) * static_cast<size_t>(layout->rows)) std::abort();
    }
    return 0;
}
