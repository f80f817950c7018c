#include "win16/gdi/damage.h"

#include <cstdint>
#include <utility>

namespace win16::gdi {
namespace {

// Past this many separate rectangles the list collapses to their bounds:
// presenting a little more is cheaper than tracking many pieces.
constexpr size_t kMaxRects = 32;

int64_t Area(const IRect& r) { return static_cast<int64_t>(r.Width()) * r.Height(); }

// Two rectangles become their bounds when they overlap or share a stretch
// of edge, and the bounds cover no more than the two do apart: a strip next
// to a strip, a rectangle inside another. An L or a ring stays in pieces,
// so what lies between them is not reported.
bool WorthMerging(const IRect& a, const IRect& b) {
    bool columnsMeet = a.left <= b.right && b.left <= a.right;
    bool rowsMeet = a.top <= b.bottom && b.top <= a.bottom;
    if (!columnsMeet || !rowsMeet) return false;
    return Area(a.Union(b)) <= Area(a) + Area(b);
}

}  // namespace

void DamageList::Add(const IRect& r) {
    IRect piece = r.Intersect(screen_);
    if (piece.Empty()) return;
    // Merging can make the piece touch rectangles it missed before, so
    // repeat until nothing more joins.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            if (!WorthMerging(rects_[i], piece)) continue;
            piece = piece.Union(rects_[i]);
            rects_[i] = rects_.back();
            rects_.pop_back();
            merged = true;
            break;
        }
    }
    rects_.push_back(piece);
    if (rects_.size() > kMaxRects) {
        IRect all;
        for (const auto& d : rects_) all = all.Union(d);
        rects_.assign(1, all);
    }
}

std::vector<IRect> DamageList::Take() { return std::exchange(rects_, {}); }

}  // namespace win16::gdi
