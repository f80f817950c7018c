#include "win16/backend/native/clip_bands.h"

#include <algorithm>
#include <climits>

namespace win16::native {
namespace {

// How the pieces lie, seen in one look: top to bottom with none empty, as
// the sweep takes them, and banded already besides.
struct Order {
    bool byTop = true;
    bool banded = true;
};

Order OrderOf(std::span<const IRect> pieces) {
    Order o;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const IRect& r = pieces[i];
        if (r.Empty()) return {false, false};
        if (i == 0) continue;
        const IRect& p = pieces[i - 1];
        if (r.top < p.top) return {false, false};
        const bool sameBand = r.top == p.top && r.bottom == p.bottom;
        if (sameBand ? r.left <= p.right : r.top < p.bottom) o.banded = false;
    }
    return o;
}

}  // namespace

void ClipBands::Build(std::span<const IRect> pieces, std::vector<IRect>& out) {
    // Banded already (runs of rows one high, top to bottom, as a thin
    // stroke's damage comes): taken as they are. Top to bottom (as GDI's
    // damage comes): swept as they are.
    const Order order = OrderOf(pieces);
    if (order.banded) {
        out.insert(out.end(), pieces.begin(), pieces.end());
        return;
    }
    if (!order.byTop) {
        sorted_.clear();
        for (const IRect& r : pieces)
            if (!r.Empty()) sorted_.push_back(r);
        auto top = [](const IRect& a, const IRect& b) { return a.top < b.top; };
        std::stable_sort(sorted_.begin(), sorted_.end(), top);
        pieces = sorted_;
    }

    // A sweep down the pieces: a band ends where the next piece begins or
    // one of those it holds ends, so that each covers it whole. The pieces
    // the sweep holds are kept left to right.
    active_.clear();
    const size_t n = pieces.size();
    size_t next = 0;
    size_t lastBand = SIZE_MAX;   // where in `out` the band above begins
    int y0 = 0;
    while (next < n || !active_.empty()) {
        if (active_.empty()) y0 = pieces[next].top;
        for (; next < n && pieces[next].top == y0; ++next) {
            auto at = active_.end();
            while (at != active_.begin() && (at - 1)->left > pieces[next].left) --at;
            active_.insert(at, pieces[next]);
        }
        int y1 = next < n ? pieces[next].top : INT_MAX;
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

bool IsYXBanded(std::span<const IRect> rects) { return OrderOf(rects).banded; }

}  // namespace win16::native
