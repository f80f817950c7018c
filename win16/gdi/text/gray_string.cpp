// GrayString: disabled text as a display without a grey of its own shows
// it, every other pixel of the text's ink in the brush's colour.
#include <algorithm>

#include "win16/gdi/colour.h"
#include "win16/gdi/gdi_state.h"
#include "win16/gdi/text/draw_run.h"
#include "win16/gdi/text/selected_font.h"

using namespace win16;
using namespace win16::gdi;
using namespace win16::gdi::text;

namespace {

// What the procedure drew into a white monochrome bitmap of `size`, as a
// mask at `at`; null when the procedure fails or the bitmap cannot be made.
std::optional<InkMask> ProcedureInk(HDC hdc, GRAYSTRINGPROC proc, LPARAM data, int count, ISize size, IPoint at) {
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateBitmap(size.width, size.height, 1, 1, nullptr);
    if (!mem || !bitmap) {
        if (mem) DeleteDC(mem);
        return std::nullopt;
    }
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    HGDIOBJ oldFont = SelectObject(mem, FindDc(hdc)->now.font);
    PatBlt(mem, 0, 0, size.width, size.height, WHITENESS);
    SetTextColor(mem, RGB(0, 0, 0));
    SetBkColor(mem, RGB(255, 255, 255));
    bool drawn = proc(mem, data, count) != FALSE;
    std::optional<InkMask> mask;
    if (drawn) {
        const BitmapBits& s = FindObjectAs<BitmapObject>(bitmap)->bits;
        mask = InkMask(IRect::FromSize(at.x, at.y, size.width, size.height));
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                if (s.At(x, y) == kBlack) mask->Set(at.x + x, at.y + y);
    }
    if (oldFont) SelectObject(mem, oldFont);
    SelectObject(mem, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(mem);
    return mask;
}

}  // namespace

extern "C" BOOL WINAPI GrayString(HDC hdc, HBRUSH hbr, GRAYSTRINGPROC gsprc, LPARAM lpData, int cch, int x, int y,
                                  int cx, int cy) {
    auto t = TargetOf(hdc);
    if (!t) return FALSE;
    // Without a procedure the data is a far pointer to the text.
    auto* text = static_cast<LPCSTR>(MapSL(static_cast<SEGPTR>(lpData)));
    RealisedFont& font = SelectedFont(*t->dc);
    std::string_view s = CallText(text, cch <= 0 ? -1 : cch);
    if (!gsprc && !text) return FALSE;
    // A size of 0 is the text's own extent.
    if (cx == 0) cx = RunWidth(font, s);
    if (cy == 0) cy = font.Metrics().Height();
    if (cx <= 0 || cy <= 0) return TRUE;

    IPoint at = t->ToSurface({x, y});
    std::optional<InkMask> mask;
    if (gsprc)
        mask = ProcedureInk(hdc, gsprc, lpData, cch, {cx, cy}, at);
    else
        mask = RunMask(font, s, at);
    if (!mask) return FALSE;

    // Only the rectangle given is greyed.
    const auto* brush = FindObjectAs<BrushObject>(hbr);
    COLORREF colour = brush && brush->style == BS_SOLID ? brush->colour : t->dc->now.textColour;
    ClipTarget(*t, IRect::FromSize(at.x, at.y, cx, cy));
    Ink ink;
    ink.pixel = t->Ink(colour);
    ink.pattern = InkPattern::Halftone;
    WriteInk(*t, *mask, ink);
    return TRUE;
}
