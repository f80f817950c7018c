// CreateFont, GetTextMetrics, GetTextExtent and TextOut.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "win16/gdi/text/draw_run.h"
#include "win16/gdi/text/selected_font.h"
#include "win16/gdi/text/text_run.h"

using namespace win16;
using namespace win16::gdi;
using namespace win16::gdi::text;

namespace win16::gdi::text {

// A negative count means the text ends at its NUL; a null pointer gives an empty view whatever the
// count. The view borrows the caller's memory, so it must not outlive the call's text.
std::string_view CallText(LPCSTR s, int count) {
    if (!s) return {};
    return count < 0 ? std::string_view(s) : std::string_view(s, static_cast<size_t>(count));
}

void DrawRun(const DrawTarget& t, RealisedFont& font, std::string_view text, IPoint cell, const RunStyle& style) {
    const DcAttributes& a = t.dc->now;
    Ink ink;
    ink.pixel = t.Ink(a.textColour);
    // In any other background mode the optional stays empty, and WriteInk leaves the pixels
    // between the strokes alone.
    if (a.bkMode == OPAQUE) ink.background = t.Ink(a.bkColour);
    WriteInk(t, RunMask(font, text, cell, style), ink);
}

// Narrows the target's own clip list in place, so later drawing through `t` is confined too. A box
// that misses every rectangle leaves the list empty.
void ClipTarget(DrawTarget& t, const IRect& box) {
    std::vector<IRect> inside;
    for (const IRect& r : t.clip)
        if (IRect piece = r.Intersect(box); !piece.Empty()) inside.push_back(piece);
    t.clip = std::move(inside);
}

}  // namespace win16::gdi::text

extern "C" {

HFONT WINAPI CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight, BYTE fbItalic,
                        BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet, BYTE fbOutputPrecision,
                        BYTE fbClipPrecision, BYTE fbQuality, BYTE fbPitchAndFamily, LPCSTR lpszFace) {
    LOGFONT lf{};
    // The casts keep the low 16 bits with their sign, so a height passed as 65525 is read as -11,
    // a character height rather than a huge cell.
    lf.lfHeight = static_cast<SHORT>(nHeight);
    lf.lfWidth = static_cast<SHORT>(nWidth);
    lf.lfEscapement = static_cast<SHORT>(nEscapement);
    lf.lfOrientation = static_cast<SHORT>(nOrientation);
    lf.lfWeight = static_cast<SHORT>(fnWeight);
    lf.lfItalic = fbItalic;
    lf.lfUnderline = fbUnderline;
    lf.lfStrikeOut = fbStrikeOut;
    lf.lfCharSet = fbCharSet;
    lf.lfOutPrecision = fbOutputPrecision;
    lf.lfClipPrecision = fbClipPrecision;
    lf.lfQuality = fbQuality;
    lf.lfPitchAndFamily = fbPitchAndFamily;
    // The structure starts zeroed and the copy stops one short of the field, so a longer name is
    // cut and still ends in a NUL.
    if (lpszFace) std::strncpy(lf.lfFaceName, lpszFace, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL WINAPI GetTextMetrics(HDC hdc, TEXTMETRIC FAR* lptm) {
    const DeviceContext* dc = FindDc(hdc);
    if (!dc || !lptm) return FALSE;
    const FontMetrics& m = SelectedFont(*dc).Metrics();
    // Font metrics are in device pixels, while the caller expects logical units, so heights and
    // widths each go through their own axis of the mapping.
    auto height = [&](int px) { return static_cast<SHORT>(LogicalHeight(*dc, px)); };
    auto width = [&](int px) { return static_cast<SHORT>(LogicalWidth(*dc, px)); };
    *lptm = TEXTMETRIC{};
    // Converted from the whole cell in pixels, not added up from the converted ascent and descent.
    lptm->tmHeight = height(m.Height());
    lptm->tmAscent = height(m.ascent);
    lptm->tmDescent = height(m.descent);
    lptm->tmInternalLeading = height(m.internalLeading);
    lptm->tmAveCharWidth = width(m.aveCharWidth);
    lptm->tmMaxCharWidth = width(m.maxCharWidth);
    lptm->tmWeight = static_cast<SHORT>(m.weight);
    lptm->tmItalic = m.italic;
    lptm->tmUnderlined = m.underline;
    lptm->tmStruckOut = m.strikeOut;
    lptm->tmFirstChar = 0x20;
    lptm->tmLastChar = 0xFF;
    lptm->tmDefaultChar = 0x80;
    lptm->tmBreakChar = ' ';
    // The low pitch bit is set for variable pitch and clear for fixed, the reverse of what its
    // Windows name, TMPF_FIXED_PITCH, suggests.
    lptm->tmPitchAndFamily = static_cast<BYTE>((m.fixedPitch ? 0 : 1) | FF_SWISS);
    lptm->tmCharSet = ANSI_CHARSET;
    lptm->tmDigitizedAspectX = 96;
    lptm->tmDigitizedAspectY = 96;
    return TRUE;
}

DWORD WINAPI GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString) {
    const DeviceContext* dc = FindDc(hdc);
    if (!dc) return 0;
    RealisedFont& font = SelectedFont(*dc);
    // The clamp matters because CallText would take a negative count as NUL-terminated text; here
    // it measures as empty.
    int width = RunWidth(font, CallText(lpszString, std::max(cbString, 0)));
    // The width goes in the low word and the height in the high word. The height is the font's
    // cell height, so an empty string still reports it.
    return MAKELONG(LogicalWidth(*dc, width), LogicalHeight(*dc, font.Metrics().Height()));
}

BOOL WINAPI TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString) {
    auto t = TargetOf(hdc);
    if (!t) return FALSE;
    // Refused before CallText could read a negative count as NUL-terminated text. A count of 0
    // goes on and succeeds.
    if (cbString < 0) return FALSE;
    // The start point is converted first because masks are placed in surface coordinates.
    DrawRun(*t, SelectedFont(*t->dc), CallText(lpszString, cbString), t->ToSurface({nXStart, nYStart}), {});
    return TRUE;
}

}  // extern "C"
