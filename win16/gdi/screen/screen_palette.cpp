/*
 * A colour differing from the last one asked comes to Look, which tries its one slot in the cache
 * and calls Find on a miss, replacing what the slot held. Cached answers never go out of date,
 * since a taken entry keeps its colour and the nearest match is only used once the table is full.
 */
#include "win16/gdi/screen/screen_palette.h"

#include <cstdlib>

namespace win16::gdi {
namespace {

// The VGA display's 16 colours in their usual order, 0x00RRGGBB.
constexpr uint32_t kVga[ScreenPalette::kVgaEntries] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

int Distance(uint32_t a, uint32_t b) {
    int dr = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
    int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
    int db = int(a & 0xFF) - int(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

// The product wraps at 32 bits and its top six bits give the slot, 0 to 63.
size_t Slot(uint32_t colour) { return (colour * 2654435761u) >> 26; }   // 64 slots

}  // namespace

ScreenPalette::ScreenPalette() {
    for (int i = 0; i < kVgaEntries; ++i) colours_[static_cast<size_t>(i)] = kVga[i];
    taken_ = kVgaEntries;
    lastColour_ = kVga[0];
    lastIndex_ = 0;
}

uint8_t ScreenPalette::Look(uint32_t colour) {
    Cached& c = cache_[Slot(colour)];
    if (c.colour != colour) c = {colour, Find(colour)};
    lastColour_ = colour;
    lastIndex_ = c.index;
    return c.index;
}

uint8_t ScreenPalette::Find(uint32_t colour) {
    for (int i = 0; i < taken_; ++i)
        if (colours_[static_cast<size_t>(i)] == colour) return static_cast<uint8_t>(i);
    if (taken_ < kEntries) {
        colours_[static_cast<size_t>(taken_)] = colour;
        // The index is the count before it grows: the first new colour gets 16, the last 255.
        return static_cast<uint8_t>(taken_++);
    }
    int best = 0;
    for (int i = 1; i < kEntries; ++i)
        if (Distance(colours_[static_cast<size_t>(i)], colour) < Distance(colours_[static_cast<size_t>(best)], colour))
            best = i;
    return static_cast<uint8_t>(best);
}

}  // namespace win16::gdi
