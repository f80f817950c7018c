// BitBlt and PatBlt.
#include <cstring>
#include <optional>
#include <utility>

#include "win16/changed_bands.h"
#include "win16/gdi/colour.h"
#include "win16/gdi/drawing/index_arithmetic.h"
#include "win16/gdi/drawing/paint.h"
#include "win16/gdi/drawing/rop3.h"
#include "win16/gdi/drawing/row_writer.h"
#include "win16/gdi/gdi_state.h"
#include "win16/gdi/objects/objects.h"
#include "win16/gdi/screen/screen_palette.h"
#include "win16/gdi/screen/server_side.h"

using namespace win16;
using namespace win16::gdi;

namespace {

// Where a blit reads its source: pixel (x, y) of the destination surface
// takes pixel (x + offset.x, y + offset.y) of `pixels`.
struct Source {
    Surface pixels;
    IPoint offset;
    // Monochrome to colour: black becomes `foreground`, white `background`.
    // Colour to monochrome: `colourKey` becomes white, all else black.
    enum class Conversion { None, FromMonochrome, ToMonochrome } conversion = Conversion::None;
    uint32_t foreground = 0, background = 0, colourKey = 0;

    uint32_t At(int x, int y) const {
        uint32_t s = pixels.Colour(x + offset.x, y + offset.y);
        switch (conversion) {
            case Conversion::FromMonochrome: return s == kBlack ? foreground : background;
            case Conversion::ToMonochrome: return s == colourKey ? kWhite : kBlack;
            case Conversion::None: break;
        }
        return s;
    }
};

// Into a bitmap: the source's colours, row by row.
void CopyIntoBitmap(const DrawTarget& t, const IRect& piece, const Source& src) {
    const Surface& from = src.pixels;
    for (int y = piece.top; y < piece.bottom; ++y) {
        int left = piece.left + src.offset.x, sourceY = y + src.offset.y;
        RowWriter(t, y).WriteStretch<uint32_t>(piece.left, piece.right, [&](uint32_t* row) {
            uint32_t* to = row + piece.left;
            if (from.Indexed()) from.ReadRow(sourceY, left, left + piece.Width(), to);
            else std::memmove(to, std::as_const(*from.bitmap).Row(sourceY) + left, static_cast<size_t>(piece.Width()) * sizeof(uint32_t));
        });
    }
}

// Onto the screen: each row of the source in the screen's indices, and
// only the stretches that differ written (and damaged), so a frame blitted
// over much the same frame sends little to the display.
void CopyOntoScreen(const DrawTarget& t, const IRect& piece, const Source& src) {
    core::RowComparer& comparer = State().scratch.comparer;
    // Only a bitmap is copied onto the screen: the screen onto itself goes
    // through a snapshot.
    ScreenPalette& palette = t.surface.screen->Palette();
    for (int y = piece.top; y < piece.bottom; ++y) {
        const uint8_t* from = src.pixels.bitmap->IndexRowFor(palette, y + src.offset.y) + piece.left + src.offset.x;
        RowWriter row(t, y);
        auto runs = comparer.Compare(from, row.Pixels<uint8_t>() + piece.left, piece.left, piece.right);
        row.WriteRuns<uint8_t>(runs, [&](uint8_t* to) {
            for (const core::Run& run : runs)
                std::memcpy(to + run.left, from + (run.left - piece.left), static_cast<size_t>(run.right - run.left));
        });
    }
}

void ApplyRows(const DrawTarget& t, const IRect& piece, const Source* src, uint8_t index, uint32_t pattern) {
    bool mono = t.surface.Monochrome();
    const Surface& s = t.surface;
    for (int y = piece.top; y < piece.bottom; ++y) {
        RowWriter row(t, y);
        for (int x = piece.left; x < piece.right; ++x) {
            uint32_t r = RopOn(s, index, pattern, src ? src->At(x, y) : 0, s.Colour(x, y));
            row.Put(x, mono ? ToMonochrome(r) : r);
        }
    }
}

// Runs raster operation `index` over `area` (destination surface
// coordinates). `src` is null when the operation takes no source.
bool Blit(const DrawTarget& t, const IRect& area, const Source* src, uint8_t index) {
    uint32_t pattern = 0;
    if (RopUsesPattern(index)) {
        auto ink = BrushInk(t, t.dc->now.brush);
        if (!ink) return true;   // the null brush paints nothing
        pattern = *ink;
    }
    constexpr uint8_t kSrcCopy = RopIndex(SRCCOPY), kPatCopy = RopIndex(PATCOPY);
    constexpr uint8_t kBlackness = RopIndex(BLACKNESS), kWhiteness = RopIndex(WHITENESS);
    constexpr uint8_t kDstInvert = RopIndex(DSTINVERT);
    // The operations that paint one colour or flip every bit go straight to
    // the row helpers.
    if (index == kPatCopy || index == kBlackness || index == kWhiteness) {
        FillArea(t, area, index == kPatCopy ? pattern : index == kBlackness ? kBlack : kWhite);
        return true;
    }
    if (index == kDstInvert) {
        InvertArea(t, area);
        return true;
    }

    bool copy = index == kSrcCopy && src->conversion == Source::Conversion::None;
    // A bitmap copied onto a saver window may be drawn by the display, when
    // it shows its colours as the screen would.
    if (copy && src->pixels.bitmap && t.surface.screen && src->pixels.bitmap->ExactlyIn(t.surface.screen->Palette()))
        if (ServerScreen* server = ServerFor(t)) {
            CopyOnServer(*server, t, area, *src->pixels.bitmap, src->offset);
            return true;
        }
    ClaimForClient(t, area);
    ForEachClipped(t, area, [&](const IRect& piece) {
        if (copy && t.surface.Indexed()) CopyOntoScreen(t, piece, *src);
        else if (copy) CopyIntoBitmap(t, piece, *src);
        else ApplyRows(t, piece, src, index, pattern);
    });
    return true;
}

}  // namespace

extern "C" {

BOOL WINAPI BitBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, HDC hdcSrc, int nXSrc, int nYSrc,
                   DWORD dwRop) {
    auto dst = TargetOf(hdcDest, Claim::Later);
    if (!dst) return FALSE;
    uint8_t index = RopIndex(dwRop);
    IRect area = dst->RectToSurface(nXDest, nYDest, nXDest + nWidth, nYDest + nHeight);
    if (!RopUsesSource(index)) return Blit(*dst, area, nullptr, index);

    auto from = TargetOf(hdcSrc, Claim::Later);
    if (!from) return FALSE;
    IPoint d0 = dst->ToSurface({nXDest, nYDest});
    IPoint s0 = from->ToSurface({nXSrc, nYSrc});
    Source src;
    src.pixels = from->surface;
    src.offset = {s0.x - d0.x, s0.y - d0.y};
    // Only where the source has pixels is anything drawn.
    area = area.Intersect(from->surface.Bounds().Offset(-src.offset.x, -src.offset.y));
    if (area.Empty()) return TRUE;
    // Only what is read of the screen comes back from the display.
    if (from->surface.screen) ClaimForClient(area.Offset(src.offset.x, src.offset.y));

    if (from->surface.Monochrome() && !dst->surface.Monochrome()) {
        src.conversion = Source::Conversion::FromMonochrome;
        src.foreground = dst->Ink(dst->dc->now.textColour);
        src.background = dst->Ink(dst->dc->now.bkColour);
    } else if (!from->surface.Monochrome() && dst->surface.Monochrome()) {
        src.conversion = Source::Conversion::ToMonochrome;
        src.colourKey = PixelFromColorRef(from->dc->now.bkColour);
    }

    // Reading and writing one surface: take the source pixels first, so
    // what is written never feeds what is read.
    std::optional<BitmapBits> snapshot;
    if (from->surface == dst->surface) {
        IRect read = area.Offset(src.offset.x, src.offset.y);
        snapshot.emplace(ISize{read.Width(), read.Height()}, kBlack, from->surface.Monochrome());
        for (int y = 0; y < read.Height(); ++y) from->surface.ReadRow(read.top + y, read.left, read.right, snapshot->Row(y));
        src.pixels = Surface(*snapshot);
        src.offset = {-area.left, -area.top};
    }
    return Blit(*dst, area, &src, index);
}

BOOL WINAPI PatBlt(HDC hdc, int nLeftRect, int nTopRect, int nWidth, int nHeight, DWORD fdwRop) {
    uint8_t index = RopIndex(fdwRop);
    if (RopUsesSource(index)) return FALSE;
    auto t = TargetOf(hdc, Claim::Later);
    if (!t) return FALSE;
    return Blit(*t, t->RectToSurface(nLeftRect, nTopRect, nLeftRect + nWidth, nTopRect + nHeight), nullptr, index);
}

}  // extern "C"
