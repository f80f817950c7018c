// Four-bit device-independent bitmaps as .bmp files and as a one-image .ico.
#pragma once

#include <cstdint>
#include <vector>

#include "indexed_image.h"

namespace assets {

// A .bmp file: the 14-byte file header, a 40-byte info header, the
// sixteen-colour table and the rows, bottom-up, four bits a pixel.
std::vector<uint8_t> EncodeBmpFile(const IndexedImage& image);

// A .ico file holding the picture as its one image, over `mask` (1 where
// the screen shows through), or fully opaque without one.
std::vector<uint8_t> EncodeIconFile(const IndexedImage& image, const IndexedImage* mask = nullptr);

}  // namespace assets
