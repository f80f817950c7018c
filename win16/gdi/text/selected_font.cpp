/*
 * Connects a device context to the realised fonts: the selected font's height goes through the
 * context's mapping to pixels before Realise, and pixel sizes come back through the inverse.
 */
#include "win16/gdi/text/selected_font.h"

#include <algorithm>
#include <cstdlib>

#include "win16/gdi/gdi_state.h"

namespace win16::gdi::text {
namespace {

// Subtracting the mapped origin leaves the scale alone, and the absolute value drops the axis
// direction.
int DeviceMagnitude(const Mapping& m, int logical, bool vertical) {
    IPoint a = m.ToDevice({0, 0});
    IPoint b = m.ToDevice(vertical ? IPoint{0, logical} : IPoint{logical, 0});
    return std::abs(vertical ? b.y - a.y : b.x - a.x);
}

int LogicalMagnitude(const Mapping& m, int device, bool vertical) {
    IPoint a = m.ToLogical({0, 0});
    IPoint b = m.ToLogical(vertical ? IPoint{0, device} : IPoint{device, 0});
    return std::abs(vertical ? b.y - a.y : b.x - a.x);
}

}  // namespace

RealisedFont& SelectedFont(const DeviceContext& dc) {
    const auto* font = FindObjectAs<FontObject>(dc.now.font);
    if (!font) font = FindObjectAs<FontObject>(State().stock[SYSTEM_FONT]);
    LOGFONT lf = font ? font->font : LOGFONT{};
    // A font's height is in the logical units of the context it draws in.
    int height = lf.lfHeight;
    // Zero asks for the default size and is not mapped. Otherwise the sign, which tells character
    // height from cell height, is put back after mapping, and at least one pixel is kept so that a
    // tiny font does not turn into the default: -1 mapped to 0 pixels becomes -1.
    if (height != 0) {
        int device = DeviceMagnitude(dc.now.mapping, height, true);
        height = height < 0 ? -std::max(device, 1) : std::max(device, 1);
    }
    return Realise(lf, height);
}

int LogicalWidth(const DeviceContext& dc, int devicePixels) {
    return LogicalMagnitude(dc.now.mapping, devicePixels, false);
}

int LogicalHeight(const DeviceContext& dc, int devicePixels) {
    return LogicalMagnitude(dc.now.mapping, devicePixels, true);
}

}  // namespace win16::gdi::text
