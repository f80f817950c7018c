#include "win16/gdi/dc/mapping.h"

#include <cstdint>
#include <cstdlib>

namespace win16::gdi {
namespace {

int RoundedDivide(int64_t num, int64_t den) {
    bool negative = (num < 0) != (den < 0);
    int64_t a = num < 0 ? -num : num;
    int64_t b = den < 0 ? -den : den;
    int64_t q = (a + b / 2) / b;
    return static_cast<int>(negative ? -q : q);
}

int Scale(int value, int from, int to) { return RoundedDivide(static_cast<int64_t>(value) * to, from); }

// Logical units per inch of the fixed metric modes, on a 96-dpi display
// with y growing upwards.
struct FixedScale {
    int mode;
    int unitsPerInch;
};
constexpr FixedScale kFixedScales[] = {
    {MM_LOMETRIC, 254}, {MM_HIMETRIC, 2540}, {MM_LOENGLISH, 100}, {MM_HIENGLISH, 1000}, {MM_TWIPS, 1440},
};
constexpr int kDotsPerInch = 96;

}  // namespace

IPoint Mapping::ToDevice(IPoint l) const {
    return {Scale(l.x - windowOrg.x, windowExt.x, viewportExt.x) + viewportOrg.x,
            Scale(l.y - windowOrg.y, windowExt.y, viewportExt.y) + viewportOrg.y};
}

IPoint Mapping::ToLogical(IPoint d) const {
    return {Scale(d.x - viewportOrg.x, viewportExt.x, windowExt.x) + windowOrg.x,
            Scale(d.y - viewportOrg.y, viewportExt.y, windowExt.y) + windowOrg.y};
}

int Mapping::PenWidthToDevice(int width) const {
    int pixels = std::abs(Scale(width, windowExt.x, viewportExt.x));
    return pixels < 1 ? 1 : pixels;
}

bool Mapping::SetMode(int newMode) {
    if (newMode == MM_TEXT) {
        windowExt = viewportExt = {1, 1};
    } else if (newMode == MM_ISOTROPIC || newMode == MM_ANISOTROPIC) {
        // Switching between the free modes keeps the extents, so a program
        // may set them before or after the mode.
    } else {
        const FixedScale* fixed = nullptr;
        for (const auto& f : kFixedScales)
            if (f.mode == newMode) fixed = &f;
        if (!fixed) return false;
        windowExt = {fixed->unitsPerInch, fixed->unitsPerInch};
        viewportExt = {kDotsPerInch, -kDotsPerInch};
    }
    mode = newMode;
    if (mode == MM_ISOTROPIC) KeepIsotropic();
    return true;
}

bool Mapping::SetWindowExt(IPoint ext) {
    if (ext.x == 0 || ext.y == 0) return false;
    if (!ExtentsFree()) return true;
    windowExt = ext;
    if (mode == MM_ISOTROPIC) KeepIsotropic();
    return true;
}

bool Mapping::SetViewportExt(IPoint ext) {
    if (ext.x == 0 || ext.y == 0) return false;
    if (!ExtentsFree()) return true;
    viewportExt = ext;
    if (mode == MM_ISOTROPIC) KeepIsotropic();
    return true;
}

// One logical unit spans as many pixels along x as along y: the viewport
// shrinks along the axis whose scale is larger, keeping its sign.
void Mapping::KeepIsotropic() {
    int64_t sx = static_cast<int64_t>(std::abs(viewportExt.x)) * std::abs(windowExt.y);
    int64_t sy = static_cast<int64_t>(std::abs(viewportExt.y)) * std::abs(windowExt.x);
    if (sx > sy) {
        int x = RoundedDivide(static_cast<int64_t>(std::abs(windowExt.x)) * std::abs(viewportExt.y),
                              std::abs(windowExt.y));
        if (x < 1) x = 1;
        viewportExt.x = viewportExt.x < 0 ? -x : x;
    } else if (sy > sx) {
        int y = RoundedDivide(static_cast<int64_t>(std::abs(windowExt.y)) * std::abs(viewportExt.x),
                              std::abs(windowExt.x));
        if (y < 1) y = 1;
        viewportExt.y = viewportExt.y < 0 ? -y : y;
    }
}

}  // namespace win16::gdi
