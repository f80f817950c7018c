// Enlarged PNG previews of indexed pictures, for the documentation.
#pragma once

#include <filesystem>

#include "indexed_image.h"

namespace assets {

// Writes the picture as a palette PNG, every pixel a `scale` × `scale`
// block. False when the file cannot be written.
bool WritePngPreview(const std::filesystem::path& file, const IndexedImage& image, int scale);

}  // namespace assets
