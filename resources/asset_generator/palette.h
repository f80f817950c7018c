// The sixteen colours every frame and the icon carry, and the indices the
// art uses from them.
#pragma once

#include <array>
#include <cstdint>

namespace assets {

struct Rgb {
    uint8_t red, green, blue;
};

inline constexpr std::array<Rgb, 16> kPalette{{
    {0, 0, 0},       {191, 0, 0},   {0, 191, 0},   {191, 191, 0},
    {0, 0, 191},     {191, 0, 191}, {0, 191, 191}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

inline constexpr uint8_t kBlack = 0;
inline constexpr uint8_t kLightGrey = 7;
inline constexpr uint8_t kYellow = 11;
inline constexpr uint8_t kWhite = 15;

}  // namespace assets
