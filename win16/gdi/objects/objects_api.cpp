// SelectObject, DeleteObject and GetObject, and making brushes, pens and
// fonts.
#include <algorithm>
#include <cstring>
#include <utility>

#include "win16/core/core.h"
#include "win16/gdi/gdi_state.h"

using namespace win16::gdi;

namespace {

// Copies `record` into the caller's buffer as far as it holds, and answers
// with the byte count the platform we replace would give.
template <class Record>
int CopyRecord(const Record& record, int platformBytes, int cbBuffer, LPVOID lpvObject) {
    if (!lpvObject) return platformBytes;
    if (cbBuffer <= 0) return 0;
    std::memcpy(lpvObject, &record, std::min<size_t>(static_cast<size_t>(cbBuffer), sizeof(Record)));
    return std::min(cbBuffer, platformBytes);
}

int BitmapRowBytes(const BitmapBits& s) {
    // Monochrome rows are whole 16-bit words, as the platform stores them.
    return s.monochrome ? (s.size.width + 15) / 16 * 2 : s.size.width * 4;
}

struct RecordWriter {
    int cbBuffer;
    LPVOID out;

    int operator()(const BitmapObject& b) const {
        BITMAP bm{};
        bm.bmType = 0;
        bm.bmWidth = static_cast<SHORT>(b.bits.size.width);
        bm.bmHeight = static_cast<SHORT>(b.bits.size.height);
        bm.bmWidthBytes = static_cast<SHORT>(BitmapRowBytes(b.bits));
        bm.bmPlanes = 1;
        bm.bmBitsPixel = b.bits.monochrome ? 1 : 32;
        bm.bmBits = nullptr;   // device bitmaps keep their bits to themselves
        return CopyRecord(bm, BITMAP_RECORD_BYTES, cbBuffer, out);
    }
    int operator()(const BrushObject& b) const {
        LOGBRUSH lb{};
        lb.lbStyle = b.style;
        lb.lbColor = b.colour;
        return CopyRecord(lb, LOGBRUSH_RECORD_BYTES, cbBuffer, out);
    }
    int operator()(const PenObject& p) const {
        LOGPEN lp{};
        lp.lopnStyle = static_cast<UINT>(p.style);
        lp.lopnWidth.x = static_cast<SHORT>(p.width);
        lp.lopnColor = p.colour;
        return CopyRecord(lp, LOGPEN_RECORD_BYTES, cbBuffer, out);
    }
    int operator()(const FontObject& f) const { return CopyRecord(f.font, LOGFONT_RECORD_BYTES, cbBuffer, out); }
    int operator()(const PaletteObject&) const {
        WORD entries = 20;   // the colours every palette device reserves
        return CopyRecord(entries, sizeof(WORD), cbBuffer, out);
    }
};

}  // namespace

extern "C" {

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ hgdiobj) {
    DeviceContext* dc = FindDc(hdc);
    GdiObject* object = FindObject(hgdiobj);
    if (!dc || !object) return 0;
    DcAttributes& a = dc->now;
    if (std::holds_alternative<BitmapObject>(object->data)) {
        // A bitmap is drawn on through one memory context at a time; the
        // shared default bitmap is the exception.
        if (dc->display) return 0;
        if (hgdiobj != State().defaultBitmap && HeldElsewhere(hgdiobj, hdc)) return 0;
        return std::exchange(a.bitmap, hgdiobj);
    }
    if (std::holds_alternative<BrushObject>(object->data)) return std::exchange(a.brush, hgdiobj);
    if (std::holds_alternative<PenObject>(object->data)) return std::exchange(a.pen, hgdiobj);
    if (std::holds_alternative<FontObject>(object->data)) return std::exchange(a.font, hgdiobj);
    return 0;   // palettes are selected with SelectPalette
}

BOOL WINAPI DeleteObject(HGDIOBJ hgdiobj) {
    const GdiObject* object = FindObject(hgdiobj);
    if (!object || object->stock) return FALSE;
    // Deleting what a context still uses would leave it drawing with
    // nothing; the caller selects it out first.
    if (HeldElsewhere(hgdiobj, 0)) return FALSE;
    RemoveObject(hgdiobj);
    return TRUE;
}

int WINAPI GetObject(HGDIOBJ hgdiobj, int cbBuffer, LPVOID lpvObject) {
    const GdiObject* object = FindObject(hgdiobj);
    if (!object) return 0;
    return std::visit(RecordWriter{cbBuffer, lpvObject}, object->data);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF clrref) {
    if (win16::core::Fails("CreateSolidBrush")) return 0;
    return AddObject(GdiObject{BrushObject{BS_SOLID, clrref}});
}

HPEN WINAPI CreatePen(int fnPenStyle, int nWidth, COLORREF clrref) {
    if (fnPenStyle < PS_SOLID || fnPenStyle > PS_INSIDEFRAME || nWidth < 0) return 0;
    if (win16::core::Fails("CreatePen")) return 0;
    return AddObject(GdiObject{PenObject{fnPenStyle, nWidth, clrref}});
}

HFONT WINAPI CreateFontIndirect(const LOGFONT FAR* lplf) {
    if (!lplf) return 0;
    return AddObject(GdiObject{FontObject{*lplf}});
}

}  // extern "C"
