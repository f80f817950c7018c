/*
 * Resolves a device context into what one drawing call needs. TargetOf picks the surface, offset
 * and clip: the shared screen at the context's origin, or the whole of the selected bitmap. The
 * DrawTarget methods, BrushInk and SelectedPenInk then turn logical coordinates, colours and
 * selected objects into surface positions and pixels.
 */
#include "win16/gdi/dc/target.h"

#include <algorithm>

#include "win16/gdi/colour.h"
#include "win16/gdi/gdi_state.h"
#include "win16/gdi/screen/server_side.h"

namespace win16::gdi {

IPoint DrawTarget::ToSurface(IPoint logical) const {
    IPoint d = dc->now.mapping.ToDevice(logical);
    return {d.x + origin.x, d.y + origin.y};
}

IRect DrawTarget::RectToSurface(int left, int top, int right, int bottom) const {
    IPoint a = ToSurface({left, top});
    IPoint b = ToSurface({right, bottom});
    // Corners can arrive swapped, from a negative width or from the metric modes, where y grows
    // upwards.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool DrawTarget::Visible(int x, int y) const {
    for (const auto& r : clip)
        if (r.Contains({x, y})) return true;
    return false;
}

uint32_t DrawTarget::Ink(COLORREF colour) const {
    uint32_t p = PixelFromColorRef(colour);
    // On a monochrome surface pure green weighs 255 * 59 = 15045, above the 12800 threshold, and
    // turns white; pure red weighs 7650 and turns black.
    return surface.Monochrome() ? ToMonochrome(p) : p;
}

std::optional<DrawTarget> TargetOf(HDC hdc, Claim claim) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return std::nullopt;
    DrawTarget t;
    t.dc = dc;
    if (dc->display) {
        GdiState& s = State();
        t.surface = Surface(s.screen);
        t.origin = dc->origin;
        t.damage = &s.damage;
        t.solidRows = &s.solidRows;
        for (const auto& r : dc->clip.Rects()) {
            IRect inside = r.Intersect(s.screen.Bounds());
            // A context wholly off the screen ends with an empty clip but still yields a target.
            if (!inside.Empty()) t.clip.push_back(inside);
        }
        if (claim == Claim::Now)
            for (const IRect& r : t.clip) ClaimForClient(r);
    } else {
        auto* bitmap = FindObjectAs<BitmapObject>(dc->now.bitmap);
        if (!bitmap) return std::nullopt;
        t.surface = Surface(bitmap->bits);
        t.clip.push_back(bitmap->bits.Bounds());
    }
    return t;
}

std::optional<uint32_t> BrushInk(const DrawTarget& t, HBRUSH brush) {
    const auto* b = FindObjectAs<BrushObject>(brush);
    if (!b || b->style == BS_NULL) return std::nullopt;
    return t.Ink(b->colour);
}

std::optional<PenInk> SelectedPenInk(const DrawTarget& t) {
    const auto* p = FindObjectAs<PenObject>(t.dc->now.pen);
    if (!p || p->style == PS_NULL) return std::nullopt;
    // A width of zero or less skips the mapping and stays one pixel at any scale.
    int width = p->width <= 0 ? 1 : t.dc->now.mapping.PenWidthToDevice(p->width);
    return PenInk{t.Ink(p->colour), width};
}

}  // namespace win16::gdi
