// The mapping calls: modes, origins, extents and point conversion.
#include <algorithm>
#include <utility>

#include "win16/gdi/dc/dc.h"

using namespace win16;
using namespace win16::gdi;

namespace {

// x goes in the low word and y in the high word, each cut to 16 bits: (-1, 2) packs as 0x0002FFFF.
DWORD Pack(IPoint p) { return static_cast<DWORD>(MAKELONG(p.x, p.y)); }

// Clamps instead of wrapping, so 40000 is stored as 32767 and not as -25536.
SHORT ToShort(int v) { return static_cast<SHORT>(std::clamp(v, -32768, 32767)); }

template <class Convert>
BOOL ConvertPoints(HDC hdc, LPPOINT lppt, int cPoints, Convert convert) {
    DeviceContext* dc = FindDc(hdc);
    // A null array is accepted only with a count of zero, which converts nothing and succeeds.
    if (!dc || (!lppt && cPoints > 0) || cPoints < 0) return FALSE;
    for (int i = 0; i < cPoints; ++i) {
        IPoint p = convert(dc->now.mapping, IPoint{lppt[i].x, lppt[i].y});
        lppt[i].x = ToShort(p.x);
        lppt[i].y = ToShort(p.y);
    }
    return TRUE;
}

}  // namespace

extern "C" {

int WINAPI SetMapMode(HDC hdc, int fnMapMode) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return 0;
    int old = dc->now.mapping.mode;
    return dc->now.mapping.SetMode(fnMapMode) ? old : 0;
}

int WINAPI GetMapMode(HDC hdc) {
    const DeviceContext* dc = FindDc(hdc);
    return dc ? dc->now.mapping.mode : 0;
}

DWORD WINAPI SetViewportOrg(HDC hdc, int nXOrigin, int nYOrigin) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return 0;
    return Pack(std::exchange(dc->now.mapping.viewportOrg, IPoint{nXOrigin, nYOrigin}));
}

DWORD WINAPI SetWindowOrg(HDC hdc, int nXOrigin, int nYOrigin) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return 0;
    return Pack(std::exchange(dc->now.mapping.windowOrg, IPoint{nXOrigin, nYOrigin}));
}

DWORD WINAPI SetViewportExt(HDC hdc, int nXExtent, int nYExtent) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return 0;
    // Copied first, because a successful call may overwrite it. In a fixed mode the extents stay
    // and are still returned; 0 means a zero extent was refused.
    IPoint old = dc->now.mapping.viewportExt;
    return dc->now.mapping.SetViewportExt({nXExtent, nYExtent}) ? Pack(old) : 0;
}

DWORD WINAPI SetWindowExt(HDC hdc, int nXExtent, int nYExtent) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return 0;
    IPoint old = dc->now.mapping.windowExt;
    // In MM_ISOTROPIC this can shrink the viewport extent too, so order matters: window 200 by 100
    // and then viewport 200 by 100 keeps both, while the reverse order from 1 by 1 extents leaves
    // the viewport at 100 by 50.
    return dc->now.mapping.SetWindowExt({nXExtent, nYExtent}) ? Pack(old) : 0;
}

BOOL WINAPI LPtoDP(HDC hdc, LPPOINT lppt, int cPoints) {
    return ConvertPoints(hdc, lppt, cPoints, [](const Mapping& m, IPoint p) { return m.ToDevice(p); });
}

BOOL WINAPI DPtoLP(HDC hdc, LPPOINT lppt, int cPoints) {
    // Rounding can lose the original point: at ten logical units per pixel, 14 becomes pixel 1,
    // which converts back to 10.
    return ConvertPoints(hdc, lppt, cPoints, [](const Mapping& m, IPoint p) { return m.ToLogical(p); });
}

}  // extern "C"
