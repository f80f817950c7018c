// Opening and closing device contexts, SaveDC and RestoreDC, and the colour
// attributes.
#include <utility>

#include "win16/gdi/dc/dc.h"
#include "win16/gdi/gdi.h"
#include "win16/gdi/gdi_state.h"

namespace win16::gdi {

HDC OpenDisplayDC(IPoint origin, const Region& clip, bool saverWindow) {
    DeviceContext dc;
    dc.display = true;
    dc.onServer = saverWindow;
    dc.origin = origin;
    dc.clip = clip;
    dc.now = DefaultAttributes();
    return AddDc(std::move(dc));
}

void CloseDisplayDC(HDC hdc) {
    if (IsDisplayDC(hdc)) RemoveDc(hdc);
}

bool IsDisplayDC(HDC hdc) {
    const DeviceContext* dc = FindDc(hdc);
    return dc && dc->display;
}

}  // namespace win16::gdi

using namespace win16::gdi;

extern "C" {

HDC WINAPI CreateCompatibleDC(HDC hdc) {
    // Every context we make is compatible with the screen; a handle that is
    // no context at all is still refused.
    if (hdc != 0 && !FindDc(hdc)) return 0;
    DeviceContext dc;
    dc.now = DefaultAttributes();
    dc.now.bitmap = State().defaultBitmap;
    return AddDc(std::move(dc));
}

BOOL WINAPI DeleteDC(HDC hdc) {
    const DeviceContext* dc = FindDc(hdc);
    if (!dc || dc->display) return FALSE;
    RemoveDc(hdc);
    return TRUE;
}

int WINAPI SaveDC(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return 0;
    dc->saved.push_back(dc->now);
    return static_cast<int>(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || nSavedDC == 0) return FALSE;
    int count = static_cast<int>(dc->saved.size());
    // A positive number names the state SaveDC returned; a negative one
    // counts back from the latest.
    int index = nSavedDC > 0 ? nSavedDC - 1 : count + nSavedDC;
    if (index < 0 || index >= count) return FALSE;
    dc->now = dc->saved[static_cast<size_t>(index)];
    dc->saved.resize(static_cast<size_t>(index));
    return TRUE;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF clrref) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return 0;
    return std::exchange(dc->now.textColour, clrref);
}

COLORREF WINAPI GetTextColor(HDC hdc) {
    const DeviceContext* dc = FindDc(hdc);
    return dc ? dc->now.textColour : 0;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF clrref) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return 0;
    return std::exchange(dc->now.bkColour, clrref);
}

COLORREF WINAPI GetBkColor(HDC hdc) {
    const DeviceContext* dc = FindDc(hdc);
    return dc ? dc->now.bkColour : 0;
}

int WINAPI SetBkMode(HDC hdc, int fnBkMode) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || (fnBkMode != TRANSPARENT && fnBkMode != OPAQUE)) return 0;
    return std::exchange(dc->now.bkMode, fnBkMode);
}

}  // extern "C"
