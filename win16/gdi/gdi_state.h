// Everything GDI holds while the platform runs.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "win16/changed_bands.h"
#include "win16/gdi/dc/dc.h"
#include "win16/gdi/icons/icon_image.h"
#include "win16/gdi/objects/objects.h"
#include "win16/gdi/screen/damage.h"
#include "win16/gdi/screen/framebuffer.h"
#include "win16/gdi/screen/screen_palette.h"
#include "win16/gdi/screen/server_side.h"
#include "win16/gdi/screen/solid_rows.h"

namespace win16::gdi {

inline constexpr int kStockObjectCount = SYSTEM_FIXED_FONT + 1;

struct IconEntry {
    IconImage image;
    bool stock = false;
};

// What the drawing calls reuse from one call to the next rather than
// allocate; one drawing call runs at a time.
struct DrawScratch {
    core::RowComparer comparer;
    // A fill's row of its one value, to compare rows with: the screen's
    // index, or a bitmap's colour.
    std::vector<uint8_t> indexRow;
    std::vector<uint32_t> colourRow;

    template <class Pixel>
    std::vector<Pixel>& ValueRow() {
        if constexpr (sizeof(Pixel) == 1) return indexRow;
        else return colourRow;
    }
};

struct GdiState {
    ScreenPalette palette;
    ShownRows shownRows;   // the rows drawn into since the last present, as it showed them
    Framebuffer screen;
    DamageList damage;
    // What fills across the whole screen width left in each row, so that
    // the next fill of that colour looks only where drawing happened since.
    SolidRows solidRows;
    ServerDrawn serverDrawn;
    std::unordered_map<uint16_t, GdiObject> objects;
    std::unordered_map<uint16_t, DeviceContext> dcs;
    std::array<HGDIOBJ, kStockObjectCount> stock{};
    HBITMAP defaultBitmap = 0;   // the 1 × 1 monochrome bitmap of new memory contexts
    std::unordered_map<uint16_t, IconEntry> icons;
    std::map<std::string, HICON> loadedIcons;   // by resource name, so repeated loads share
    DrawScratch scratch;
};

GdiState& State();

}  // namespace win16::gdi
