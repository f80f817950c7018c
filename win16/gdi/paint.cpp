#include "win16/gdi/paint.h"

#include <algorithm>

#include "win16/changed_bands.h"
#include "win16/gdi/colour.h"
#include "win16/gdi/gdi_state.h"
#include "win16/gdi/solid_rows.h"

namespace win16::gdi {

void FillArea(const DrawTarget& t, const IRect& area, uint32_t pixel) {
    // Only pixels that change are written and damaged: a full-screen fill
    // over a screen mostly of its colour costs one read and sends the
    // display only the places that were not that colour yet.
    static std::vector<uint32_t> reference;   // a row of `pixel`, to compare rows with
    static core::RowComparer comparer;
    ForEachClipped(t, area, [&](const IRect& piece) {
        // A fill across whole screen rows knows what earlier such fills left
        // there, and looks only where something was drawn since.
        SolidRows* solid = t.display && piece.left == 0 && piece.right == t.surface->size.width ? &State().solidRows : nullptr;
        reference.assign(static_cast<size_t>(piece.Width()), pixel);
        const core::Run whole{piece.left, piece.right};
        for (int y = piece.top; y < piece.bottom; ++y) {
            auto known = solid ? solid->ToCompare(y, pixel) : std::nullopt;
            std::span<const core::Run> look = known ? *known : std::span<const core::Run>(&whole, 1);
            uint32_t* row = t.surface->Row(y);
            for (const core::Run& stretch : look) {
                auto runs = comparer.Compare(row + stretch.left, reference.data(), stretch.left, stretch.right);
                for (const core::Run& run : runs) {
                    std::fill(row + run.left, row + run.right, pixel);
                    t.DamageRun(y, run.left, run.right);
                }
                if (!solid && !runs.empty()) t.Touched({runs.front().left, y, runs.back().right, y + 1});
            }
            if (solid) solid->Filled(y, pixel);
        }
    });
}

void InvertArea(const DrawTarget& t, const IRect& area) {
    // Every pixel inverted changes.
    ForEachClipped(t, area, [&](const IRect& piece) {
        for (int y = piece.top; y < piece.bottom; ++y) {
            uint32_t* row = t.surface->Row(y);
            for (int x = piece.left; x < piece.right; ++x) row[x] ^= kColourBits;
        }
        t.Damage(piece);
    });
}

Plotter::Plotter(const DrawTarget& t, uint32_t pixel, int width, PlotMode mode)
    : target_(t), pixel_(pixel), width_(std::clamp(width, 1, kMaxPenPixels)), mode_(mode) {}

void Plotter::Put(int x, int y) {
    if (!target_.Visible(x, y)) return;
    uint32_t& p = target_.surface->At(x, y);
    uint32_t now = mode_ == PlotMode::Copy ? pixel_ : p ^ kColourBits;
    if (now == p) return;
    p = now;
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
        uint32_t* row = target_.surface->Row(y);
        RowChanges changes(target_, y);
        for (int x = piece.left; x < piece.right; ++x) {
            uint32_t now = mode_ == PlotMode::Copy ? pixel_ : row[x] ^ kColourBits;
            if (now == row[x]) continue;
            row[x] = now;
            changes.Changed(x);
        }
    });
}

}  // namespace win16::gdi
