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
    byTop_.clear();
    for (uint32_t i = 0; i < pieces.size(); ++i)
        if (!pieces[i].Empty()) byTop_.push_back(i);
    auto top = [&](uint32_t i) { return pieces[i].top; };
    auto byTop = [&](uint32_t a, uint32_t b) { return top(a) < top(b); };
    // GDI's damage comes row by row already.
    if (!std::is_sorted(byTop_.begin(), byTop_.end(), byTop)) std::stable_sort(byTop_.begin(), byTop_.end(), byTop);

    // A sweep down the pieces: a band ends where the next piece begins or
    // one of those it holds ends, so that each covers it whole.
    active_.clear();
    size_t next = 0;
    size_t lastBand = SIZE_MAX;   // where in `out` the band above begins
    int y0 = 0;
    while (next < byTop_.size() || !active_.empty()) {
        if (active_.empty()) y0 = top(byTop_[next]);
        while (next < byTop_.size() && top(byTop_[next]) == y0) active_.push_back(byTop_[next++]);
        int y1 = next < byTop_.size() ? top(byTop_[next]) : INT_MAX;
        for (uint32_t i : active_) y1 = std::min(y1, pieces[i].bottom);
        // The band's stretches: the pieces' columns, joined where they
        // overlap or touch.
        row_.clear();
        for (uint32_t i : active_) {
            IRect r{pieces[i].left, y0, pieces[i].right, y1};
            auto at = row_.end();
            while (at != row_.begin() && (at - 1)->left > r.left) --at;
            row_.insert(at, r);
        }
        size_t joined = 0;
        for (size_t k = 1; k < row_.size(); ++k) {
            if (row_[k].left <= row_[joined].right) row_[joined].right = std::max(row_[joined].right, row_[k].right);
            else row_[++joined] = row_[k];
        }
        row_.resize(joined + 1);
        std::erase_if(active_, [&](uint32_t i) { return pieces[i].bottom <= y1; });
        // The same stretches right below the band above: that band grows.
        if (lastBand != SIZE_MAX && out.size() - lastBand == row_.size() && out[lastBand].bottom == y0 &&
            std::equal(row_.begin(), row_.end(), out.begin() + static_cast<std::ptrdiff_t>(lastBand),
                       [](const IRect& a, const IRect& b) { return a.left == b.left && a.right == b.right; })) {
            for (size_t k = lastBand; k < out.size(); ++k) out[k].bottom = y1;
        } else {
            lastBand = out.size();
            out.insert(out.end(), row_.begin(), row_.end());
        }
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
