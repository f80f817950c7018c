#include "win16/gdi/paint.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

#include "win16/gdi/colour.h"
#include "win16/gdi/gdi_state.h"

namespace win16::gdi {

namespace {

// Where `row` first and last differs from `reference` (n pixels each), as
// [first, last); first == last when they are the same. Blocks are compared
// whole first, which the library does many pixels at a time.
std::pair<size_t, size_t> Differences(const uint32_t* row, const uint32_t* reference, size_t n) {
    constexpr size_t kBlock = 64;
    auto same = [&](size_t from, size_t count) { return std::memcmp(row + from, reference + from, count * 4) == 0; };
    size_t first = 0;
    while (first + kBlock <= n && same(first, kBlock)) first += kBlock;
    while (first < n && row[first] == reference[first]) ++first;
    if (first == n) return {n, n};
    size_t last = n;
    while (last - first >= kBlock && same(last - kBlock, kBlock)) last -= kBlock;
    while (row[last - 1] == reference[last - 1]) --last;
    return {first, last};
}

}  // namespace

void FillArea(const DrawTarget& t, const IRect& area, uint32_t pixel) {
    // Only pixels that change are written and damaged: a full-screen fill
    // over a screen mostly of its colour costs one read and sends the
    // display only the few places that were not that colour yet.
    ForEachClipped(t, area, [&](const IRect& piece) {
        // Screen rows that a fill of this colour covered last need no look.
        std::vector<std::optional<uint32_t>>* solid =
            t.display && piece.left == 0 && piece.right == t.surface->size.width ? &State().solidRows : nullptr;
        const size_t width = static_cast<size_t>(piece.Width());
        const uint32_t* reference = nullptr;   // a row of the piece that holds only `pixel`
        IRect band;                            // changed rows in a run, as wide as their changes
        auto closeBand = [&] {
            if (!band.Empty()) t.Damage(band);
            band = {};
        };
        for (int y = piece.top; y < piece.bottom; ++y) {
            if (solid && (*solid)[static_cast<size_t>(y)] == pixel) {
                closeBand();
                continue;
            }
            uint32_t* row = t.surface->Row(y) + piece.left;
            size_t first = 0, last = 0;
            if (reference) {
                std::tie(first, last) = Differences(row, reference, width);
            } else {
                auto differs = [&](uint32_t p) { return p != pixel; };
                first = size_t(std::find_if(row, row + width, differs) - row);
                last = first == width ? width : size_t(std::find_if(std::reverse_iterator(row + width),
                                                                    std::reverse_iterator(row + first), differs).base() - row);
            }
            if (first < last) {
                std::fill(row + first, row + last, pixel);
                IRect span{piece.left + int(first), y, piece.left + int(last), y + 1};
                band = band.Empty() ? span : band.Union(span);
            } else {
                closeBand();
            }
            if (!reference) reference = row;
        }
        closeBand();
        if (solid)
            for (int y = piece.top; y < piece.bottom; ++y) (*solid)[static_cast<size_t>(y)] = pixel;
    });
}

void InvertArea(const DrawTarget& t, const IRect& area) {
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

Plotter::~Plotter() {
    if (!drawn_.Empty()) target_.Damage(drawn_);
}

void Plotter::Put(int x, int y) {
    if (!target_.Visible(x, y)) return;
    uint32_t& p = target_.surface->At(x, y);
    p = mode_ == PlotMode::Copy ? pixel_ : p ^ kColourBits;
    drawn_ = drawn_.Union({x, y, x + 1, y + 1});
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
        if (mode_ == PlotMode::Copy)
            std::fill(row + piece.left, row + piece.right, pixel_);
        else
            for (int x = piece.left; x < piece.right; ++x) row[x] ^= kColourBits;
        drawn_ = drawn_.Union(piece);
    });
}

}  // namespace win16::gdi
