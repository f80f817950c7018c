// The realised font a device context draws with, and sizes between its
// logical units and device pixels.
#pragma once

#include "win16/gdi/dc/dc.h"
#include "win16/gdi/text/realised_font.h"

namespace win16::gdi::text {

// The font selected into `dc` (the system font if none), realised at the
// height its mapping gives it.
RealisedFont& SelectedFont(const DeviceContext& dc);

// Device pixels to logical units along each axis, magnitudes only.
int LogicalWidth(const DeviceContext& dc, int devicePixels);
int LogicalHeight(const DeviceContext& dc, int devicePixels);

}  // namespace win16::gdi::text
