// Device contexts: display contexts that USER opens on the screen, and
// memory contexts that draw into the bitmap selected into them.
#pragma once

#include <vector>

#include "win16/gdi/dc/mapping.h"
#include "win16/geometry.h"
#include "windows.h"

namespace win16::gdi {

// What SaveDC keeps and RestoreDC brings back.
struct DcAttributes {
    Mapping mapping;
    HBRUSH brush = 0;
    HPEN pen = 0;
    HFONT font = 0;
    HBITMAP bitmap = 0;   // memory contexts only
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    IPoint position;      // the current position of MoveTo and LineTo, logical
};

struct DeviceContext {
    bool display = false;
    bool onServer = false;   // display: a saver window's, whose fills and copies the display may draw
    IPoint origin;        // display: device (0, 0) on the screen
    Region clip;          // display: screen coordinates
    DcAttributes now;
    std::vector<DcAttributes> saved;

    // `h` is selected now or in a saved state, so it must stay alive.
    bool Holds(HGDIOBJ h) const;
};

DeviceContext* FindDc(HDC hdc);
// A new context with the default attributes, or 0 when no handle is left.
HDC AddDc(DeviceContext dc);
void RemoveDc(HDC hdc);
DcAttributes DefaultAttributes();

// Some context other than `except` holds `h`.
bool HeldElsewhere(HGDIOBJ h, HDC except);

}  // namespace win16::gdi
