// Icons: a colour image over a transparency mask, and the decoding of the
// icon resources a module carries.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "win16/geometry.h"

namespace win16::gdi {

// Drawn as screen = (screen AND mask) XOR colour: where `transparent` is 1
// the screen shows through (changed by the colour, which is black there in
// well-made icons); where it is 0 the colour replaces it.
struct IconImage {
    ISize size;
    std::vector<uint32_t> colour;       // 0x00RRGGBB, top row first
    std::vector<uint8_t> transparent;   // one 0/1 per pixel, top row first
};

// An RT_ICON resource: a DIB of twice the icon's height holding the colour
// image and then the one-bit mask. Null when damaged.
std::optional<IconImage> DecodeIconImage(std::span<const uint8_t> bytes);

// The image id, out of an RT_GROUP_ICON directory, that best fits a 32 × 32
// sixteen-colour display. Null for a damaged or empty directory.
std::optional<uint16_t> PickIconImage(std::span<const uint8_t> directory);

// Our own stock icons for LoadIcon(NULL, IDI_x); null for an unknown id.
std::optional<IconImage> StockIconImage(uint16_t id);

}  // namespace win16::gdi
