#include "win16/backend/sdl/clip_bands.h"

#include <algorithm>
#include <climits>

namespace win16::sdl {
void ClipBands::Build(std::span<const IRect> pieces, std::vector<IRect>& out) {
    // Runs of rows one high, top to bottom, as a thin stroke's damage comes:
    // banded as they are.
    if (IsYXBanded(pieces)) {
        out.insert(out.end(), pieces.begin(), pieces.end());
        return;
    }
    sorted_.clear();
    for (const IRect& r : pieces)
        if (!r.Empty()) sorted_.push_back(r);
    // GDI's damage comes row by row already.
    auto byTop = [](const IRect& a, const IRect& b) { return a.top < b.top; };
    if (!std::is_sorted(sorted_.begin(), sorted_.end(), byTop)) std::stable_sort(sorted_.begin(), sorted_.end(), byTop);

    // A sweep down the pieces: a band ends where the next piece begins or
    // one of those it holds ends, so that each covers it whole. The pieces
    // the sweep holds are kept left to right.
    active_.clear();
    const size_t n = sorted_.size();
    size_t next = 0;
    size_t lastBand = SIZE_MAX;   // where in `out` the band above begins
    int y0 = 0;
    while (next < n || !active_.empty()) {
        if (active_.empty()) y0 = sorted_[next].top;
        for (; next < n && sorted_[next].top == y0; ++next) {
            auto at = active_.end();
            while (at != active_.begin() && (at - 1)->left > sorted_[next].left) --at;
            active_.insert(at, sorted_[next]);
        }
        int y1 = next < n ? sorted_[next].top : INT_MAX;
        for (const IRect& r : active_) y1 = std::min(y1, r.bottom);
        // The band's stretches: the pieces' columns, joined where they
        // overlap or touch.
        const size_t band = out.size();
        for (const IRect& r : active_) {
            if (out.size() > band && r.left <= out.back().right) out.back().right = std::max(out.back().right, r.right);
            else out.push_back({r.left, y0, r.right, y1});
        }
        // The same stretches right below the band above: that band grows.
        if (lastBand != SIZE_MAX && out[lastBand].bottom == y0 && out.size() - band == band - lastBand &&
            std::equal(out.begin() + static_cast<std::ptrdiff_t>(band), out.end(),
                       out.begin() + static_cast<std::ptrdiff_t>(lastBand),
                       [](const IRect& a, const IRect& b) { return a.left == b.left && a.right == b.right; })) {
            for (size_t k = lastBand; k < band; ++k) out[k].bottom = y1;
            out.resize(band);
        } else {
            lastBand = band;
        }
        std::erase_if(active_, [&](const IRect& r) { return r.bottom <= y1; });
        y0 = y1;
    }
}

bool IsYXBanded(std::span<const IRect> rects) {
    for (size_t i = 0; i < rects.size(); ++i) {
        const IRect& r = rects[i];
        if (r.Empty()) return false;
        if (i == 0) continue;
        const IRect& p = rects[i - 1];
        const bool sameBand = r.top == p.top && r.bottom == p.bottom;
        if (sameBand ? r.left <= p.right : r.top < p.bottom) return false;
    }
    return true;
}

}  // namespace win16::sdl
