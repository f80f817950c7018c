// Everything GDI holds while the platform runs.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "win16/gdi/damage.h"
#include "win16/gdi/dc.h"
#include "win16/gdi/icon_image.h"
#include "win16/gdi/objects.h"
#include "win16/gdi/surface.h"

namespace win16::gdi {

inline constexpr int kStockObjectCount = SYSTEM_FIXED_FONT + 1;

struct IconEntry {
    IconImage image;
    bool stock = false;
};

struct GdiState {
    Surface screen;
    DamageList damage;
    // Per row of the screen, its one colour while a fill across the whole
    // row is the last thing drawn there: later fills of that colour need
    // not even read it.
    std::vector<std::optional<uint32_t>> solidRows;
    std::unordered_map<uint16_t, GdiObject> objects;
    std::unordered_map<uint16_t, DeviceContext> dcs;
    std::array<HGDIOBJ, kStockObjectCount> stock{};
    HBITMAP defaultBitmap = 0;   // the 1 × 1 monochrome bitmap of new memory contexts
    std::unordered_map<uint16_t, IconEntry> icons;
    std::map<std::string, HICON> loadedIcons;   // by resource name, so repeated loads share
};

GdiState& State();

}  // namespace win16::gdi
