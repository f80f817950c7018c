#include "win16/gdi/drawing/paint.h"

#include <algorithm>

#include "win16/changed_bands.h"
#include "win16/gdi/colour.h"
#include "win16/gdi/gdi_state.h"
#include "win16/gdi/screen/solid_rows.h"

namespace win16::gdi {

namespace {

uint32_t* RowOf(Surface& s, int y, uint32_t) { return s.Row(y); }
uint8_t* RowOf(Surface& s, int y, uint8_t) { return s.IndexRow(y); }

// Fills `piece` with `value` (a colour, or the screen's index of one).
template <class Pixel>
void FillPiece(const DrawTarget& t, const IRect& piece, Pixel value, uint32_t colour) {
    DrawScratch& scratch = State().scratch;
    std::vector<Pixel>& reference = scratch.ValueRow<Pixel>();
    core::RowComparer& comparer = scratch.comparer;
    // A fill across whole screen rows knows what earlier such fills left
    // there, and looks only where something was drawn since.
    SolidRows* solid = piece.left == 0 && piece.right == t.surface->size.width ? t.solidRows : nullptr;
    reference.assign(static_cast<size_t>(piece.Width()), value);
    const core::Run whole{piece.left, piece.right};
    for (int y = piece.top; y < piece.bottom; ++y) {
        auto known = solid ? solid->ToCompare(y, colour) : std::nullopt;
        std::span<const core::Run> look = known ? *known : std::span<const core::Run>(&whole, 1);
        Pixel* row = RowOf(*t.surface, y, value);
        for (const core::Run& stretch : look) {
            if constexpr (sizeof(Pixel) == 1) {
                // A screen row drawn into since the last present is compared
                // with what that present showed when the damage is taken,
                // where nothing here makes the damage less than exact: the
                // stretch is filled and damaged whole, not compared twice.
                if (t.damage && t.damage->Damaged(y) && t.surface->shown && t.surface->shown->Keeps(y)) {
                    t.surface->WillWrite(y, stretch.left, stretch.right);
                    std::fill(row + stretch.left, row + stretch.right, value);
                    t.DamageRun(y, stretch.left, stretch.right);
                    if (!solid) t.Touched({stretch.left, y, stretch.right, y + 1});
                    continue;
                }
            }
            auto runs = comparer.Compare(row + stretch.left, reference.data(), stretch.left, stretch.right);
            if (runs.empty()) continue;
            if constexpr (sizeof(Pixel) == 1) t.surface->WillWrite(y, runs.front().left, runs.back().right);
            for (const core::Run& run : runs) std::fill(row + run.left, row + run.right, value);
            // A fill across whole rows tells SolidRows itself, below.
            if (solid) t.DamageRuns(y, runs);
            else t.RowChanged(y, runs);
        }
        if (solid) solid->Filled(y, colour);
    }
}

}  // namespace

void FillArea(const DrawTarget& t, const IRect& area, uint32_t pixel) {
    // Only pixels that change are written and damaged: a full-screen fill
    // over a screen mostly of its colour costs one read and sends the
    // display only the places that were not that colour yet.
    ForEachClipped(t, area, [&](const IRect& piece) {
        if (t.surface->Indexed()) FillPiece(t, piece, t.surface->palette->IndexOf(pixel), pixel);
        else FillPiece(t, piece, pixel, pixel);
    });
}

void InvertArea(const DrawTarget& t, const IRect& area) {
    // Every pixel inverted changes.
    ForEachClipped(t, area, [&](const IRect& piece) {
        Surface& s = *t.surface;
        for (int y = piece.top; y < piece.bottom; ++y)
            for (int x = piece.left; x < piece.right; ++x) s.Put(x, y, s.Colour(x, y) ^ kColourBits);
        t.Damage(piece);
    });
}

Plotter::Plotter(const DrawTarget& t, uint32_t pixel, int width, PlotMode mode)
    : target_(t), pixel_(pixel), width_(std::clamp(width, 1, kMaxPenPixels)), mode_(mode) {}

void Plotter::Put(int x, int y) {
    if (!target_.Visible(x, y)) return;
    Surface& s = *target_.surface;
    if (!s.Put(x, y, mode_ == PlotMode::Copy ? pixel_ : s.Colour(x, y) ^ kColourBits)) return;
    target_.DamageRun(y, x, x + 1);
    target_.Touched({x, y, x + 1, y + 1});
}

void Plotter::Plot(int x, int y) {
    if (width_ == 1) {
        Put(x, y);
        return;
    }
    // A wide pen's dot is a square, centred where the width is odd.
    int left = x - (width_ - 1) / 2;
    int top = y - (width_ - 1) / 2;
    for (int dy = 0; dy < width_; ++dy) Span(top + dy, left, left + width_);
}

IRect Plotter::Reach() const {
    IRect b = target_.surface->Bounds();
    return {b.left - width_, b.top - width_, b.right + width_, b.bottom + width_};
}

void Plotter::Span(int y, int x0, int x1) {
    IRect area{x0, y, x1, y + 1};
    ForEachClipped(target_, area, [&](const IRect& piece) {
        Surface& s = *target_.surface;
        RowChanges changes(target_, y);
        for (int x = piece.left; x < piece.right; ++x)
            if (s.Put(x, y, mode_ == PlotMode::Copy ? pixel_ : s.Colour(x, y) ^ kColourBits)) changes.Changed(x);
    });
}

}  // namespace win16::gdi
