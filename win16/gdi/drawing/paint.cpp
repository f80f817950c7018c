#include "win16/gdi/drawing/paint.h"

#include <algorithm>

#include "win16/changed_bands.h"
#include "win16/gdi/colour.h"
#include "win16/gdi/drawing/index_arithmetic.h"
#include "win16/gdi/drawing/row_writer.h"
#include "win16/gdi/gdi_state.h"
#include "win16/gdi/screen/server_side.h"
#include "win16/gdi/screen/solid_rows.h"

namespace win16::gdi {

namespace {

// Fills `piece` with `value` (a colour, or the screen's index of one).
template <class Pixel>
void FillPiece(const DrawTarget& t, const IRect& piece, Pixel value, uint32_t colour) {
    DrawScratch& scratch = State().scratch;
    std::vector<Pixel>& reference = scratch.ValueRow<Pixel>();
    core::RowComparer& comparer = scratch.comparer;
    // A fill across whole screen rows knows what earlier such fills left
    // there, and looks only where something was drawn since.
    SolidRows* solid = piece.left == 0 && piece.right == t.surface.Size().width ? t.solidRows : nullptr;
    reference.assign(static_cast<size_t>(piece.Width()), value);
    const core::Run whole{piece.left, piece.right};
    for (int y = piece.top; y < piece.bottom; ++y) {
        auto known = solid ? solid->ToCompare(y, colour) : std::nullopt;
        std::span<const core::Run> look = known ? *known : std::span<const core::Run>(&whole, 1);
        {
            // A fill across whole rows tells SolidRows itself, below.
            RowWriter row(t, y, solid ? RowWriter::Fills::Own : RowWriter::Fills::Tell);
            for (const core::Run& stretch : look) {
                // Where the damage will be compared with what the display
                // showed anyway, the stretch is filled whole, not compared
                // twice.
                if (row.ComparedWhenTaken()) {
                    row.WriteStretch<Pixel>(stretch.left, stretch.right,
                                            [&](Pixel* to) { std::fill(to + stretch.left, to + stretch.right, value); });
                    continue;
                }
                auto runs = comparer.Compare(row.Pixels<Pixel>() + stretch.left, reference.data(), stretch.left, stretch.right);
                row.WriteRuns<Pixel>(runs, [&](Pixel* to) {
                    for (const core::Run& run : runs) std::fill(to + run.left, to + run.right, value);
                });
            }
        }
        if (solid) solid->Filled(y, colour);
    }
}

}  // namespace

void FillArea(const DrawTarget& t, const IRect& area, uint32_t pixel) {
    if (ServerScreen* server = ServerFor(t)) {
        FillOnServer(*server, t, area, pixel);
        return;
    }
    ClaimForClient(t, area);
    // Only pixels that change are written and damaged: a full-screen fill
    // over a screen mostly of its colour costs one read and sends the
    // display only the places that were not that colour yet.
    ForEachClipped(t, area, [&](const IRect& piece) {
        if (t.surface.Indexed()) FillPiece(t, piece, t.surface.screen->Palette().IndexOf(pixel), pixel);
        else FillPiece(t, piece, pixel, pixel);
    });
}

void InvertArea(const DrawTarget& t, const IRect& area) {
    ClaimForClient(t, area);
    // Every pixel inverted changes.
    ForEachClipped(t, area, [&](const IRect& piece) {
        const Surface& s = t.surface;
        for (int y = piece.top; y < piece.bottom; ++y) {
            RowWriter row(t, y);
            for (int x = piece.left; x < piece.right; ++x) row.Put(x, InvertedOn(s, s.Colour(x, y)));
        }
    });
}

Plotter::Plotter(const DrawTarget& t, uint32_t pixel, int width, PlotMode mode)
    : target_(t), pixel_(pixel), width_(std::clamp(width, 1, kMaxPenPixels)), mode_(mode) {}

void Plotter::Put(int x, int y) {
    if (!target_.Visible(x, y)) return;
    RowWriter(target_, y).Put(x, mode_ == PlotMode::Copy ? pixel_ : InvertedOn(target_.surface, target_.surface.Colour(x, y)));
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
    IRect b = target_.surface.Bounds();
    return {b.left - width_, b.top - width_, b.right + width_, b.bottom + width_};
}

void Plotter::Span(int y, int x0, int x1) {
    IRect area{x0, y, x1, y + 1};
    ForEachClipped(target_, area, [&](const IRect& piece) {
        const Surface& s = target_.surface;
        RowWriter row(target_, y);
        for (int x = piece.left; x < piece.right; ++x)
            row.Put(x, mode_ == PlotMode::Copy ? pixel_ : InvertedOn(s, s.Colour(x, y)));
    });
}

}  // namespace win16::gdi
