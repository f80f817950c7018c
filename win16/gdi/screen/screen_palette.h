// The screen's colours: one byte a pixel, an index into 256 colours. The
// first 16 are the VGA display's; any other colour takes the next free
// entry the first time it is drawn, and an entry never changes once taken,
// so a pixel's colour changes only when its index does. With all 256
// taken, a new colour draws as the nearest one held.
#pragma once

#include <array>
#include <cstdint>

namespace win16::gdi {

class ScreenPalette {
public:
    static constexpr int kEntries = 256;
    static constexpr int kVgaEntries = 16;

    ScreenPalette();

    uint8_t IndexOf(uint32_t colour) {
        colour &= 0xFFFFFF;
        if (colour == lastColour_) return lastIndex_;
        return Look(colour);
    }
    uint32_t Colour(uint8_t index) const { return colours_[index]; }
    const std::array<uint32_t, kEntries>& Colours() const { return colours_; }
    int Taken() const { return taken_; }

private:
    uint8_t Look(uint32_t colour);
    uint8_t Find(uint32_t colour);

    std::array<uint32_t, kEntries> colours_{};
    int taken_ = 0;
    // The colour asked last, and a small table of colours asked before:
    // drawing asks for few colours, over and over.
    uint32_t lastColour_ = 0;
    uint8_t lastIndex_ = 0;
    struct Cached {
        uint32_t colour = 0xFFFFFFFF;   // no colour: the high byte is never set
        uint8_t index = 0;
    };
    static constexpr int kCacheSize = 64;
    std::array<Cached, kCacheSize> cache_{};
};

}  // namespace win16::gdi
