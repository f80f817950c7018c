// Where a device context draws: the surface, how its device coordinates lie
// on that surface, and the clip, resolved once per drawing call.
#pragma once

#include <optional>
#include <vector>

#include "win16/gdi/dc/dc.h"
#include "win16/gdi/surface.h"
#include "windows.h"

namespace win16::gdi {

class DamageList;
class SolidRows;

struct DrawTarget {
    Surface surface;
    DeviceContext* dc = nullptr;
    IPoint origin;             // device (0, 0) on the surface
    std::vector<IRect> clip;   // surface coordinates, within the surface
    // The screen's damage and what its fills left: set for a display
    // target, null for a bitmap. Only a RowWriter speaks to them.
    DamageList* damage = nullptr;
    SolidRows* solidRows = nullptr;

    IPoint ToSurface(IPoint logical) const;
    // The logical rectangle (left, top)-(right, bottom) on the surface, its
    // corners transformed and put in order.
    IRect RectToSurface(int left, int top, int right, int bottom) const;
    bool Visible(int x, int y) const;
    // The pixel a colour becomes on this surface.
    uint32_t Ink(COLORREF colour) const;
};

// When a drawing on the screen takes back what the display drew within its
// clip (server_side.h): at once, or later by the drawing itself, which may
// go to the display instead, or knows what little it touches.
enum class Claim { Now, Later };

// Null for an unknown handle, or a memory context with nothing to draw on.
std::optional<DrawTarget> TargetOf(HDC hdc, Claim claim = Claim::Now);

// The brush's pixel on this target; null for the null brush or a handle
// that is no brush.
std::optional<uint32_t> BrushInk(const DrawTarget& t, HBRUSH brush);

struct PenInk {
    uint32_t pixel = 0;
    int width = 1;   // device pixels
};
// The selected pen as it draws on this target; null for the null pen.
std::optional<PenInk> SelectedPenInk(const DrawTarget& t);

}  // namespace win16::gdi
