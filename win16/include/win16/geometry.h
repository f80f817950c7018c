// Integer geometry shared by the platform and its backends: points, rectangles
// (right and bottom exclusive) and regions as lists of disjoint rectangles.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace win16 {

struct IPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const IPoint&, const IPoint&) = default;
};

struct ISize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ISize&, const ISize&) = default;
};

// Coordinates may be inverted or of zero size. Empty treats both as holding no pixels, though
// Width and Height can then be zero or negative.
struct IRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static IRect FromSize(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(IPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    IRect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    IRect Intersect(const IRect& o) const {
        IRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
        // Operands that do not meet give crossed edges here. They are replaced by the all-zero
        // rectangle, so empty results compare equal.
        return r.Empty() ? IRect{} : r;
    }
    // The smallest rectangle around both, which may take in pixels of neither. An empty operand is
    // ignored whatever its coordinates, so it does not pull the result towards itself.
    IRect Union(const IRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    friend bool operator==(const IRect&, const IRect&) = default;
};

// A set of pixels as disjoint rectangles. Small by design: window stacks and
// damage lists here hold a handful of rectangles.
class Region {
public:
    Region() = default;
    explicit Region(const IRect& r) { Add(r); }

    const std::vector<IRect>& Rects() const { return rects_; }
    bool Empty() const { return rects_.empty(); }
    IRect Bounds() const {
        IRect b;
        for (const auto& r : rects_) b = b.Union(r);
        return b;
    }

    // Keeps the rectangles disjoint by appending only the parts of r not yet covered. Adding {5,
    // 0, 15, 10} to {0, 0, 10, 10} appends {10, 0, 15, 10}; adding a rectangle that is already
    // covered appends nothing.
    void Add(const IRect& r) {
        if (r.Empty()) return;
        // The tagged constructor stores r directly. The public one calls Add and would recurse
        // without end.
        Region piece(r, Tag{});
        for (const auto& existing : rects_) piece.Subtract(existing);
        rects_.insert(rects_.end(), piece.rects_.begin(), piece.rects_.end());
    }

    void Subtract(const IRect& cut) {
        if (cut.Empty()) return;
        std::vector<IRect> out;
        out.reserve(rects_.size() + 4);
        for (const auto& r : rects_) {
            IRect i = r.Intersect(cut);
            if (i.Empty()) {
                out.push_back(r);
                continue;
            }
            // Up to four pieces of r remain outside the cut.
            if (r.top < i.top) out.push_back({r.left, r.top, r.right, i.top});
            // The pieces above and below take the full width of r, so the side pieces span just
            // the rows of the cut and no pixel lands in two pieces. Cutting {4, 4, 6, 6} from {0,
            // 0, 10, 10} leaves {0, 0, 10, 4}, {0, 6, 10, 10}, {0, 4, 4, 6} and {6, 4, 10, 6}.
            if (i.bottom < r.bottom) out.push_back({r.left, i.bottom, r.right, r.bottom});
            if (r.left < i.left) out.push_back({r.left, i.top, i.left, i.bottom});
            if (i.right < r.right) out.push_back({i.right, i.top, r.right, i.bottom});
        }
        rects_ = std::move(out);
    }

    void Intersect(const IRect& clip) {
        std::vector<IRect> out;
        for (const auto& r : rects_) {
            IRect i = r.Intersect(clip);
            if (!i.Empty()) out.push_back(i);
        }
        rects_ = std::move(out);
    }

    void Offset(int dx, int dy) {
        for (auto& r : rects_) r = r.Offset(dx, dy);
    }

    void Clear() { rects_.clear(); }

private:
    struct Tag {};
    Region(const IRect& r, Tag) { rects_.push_back(r); }
    std::vector<IRect> rects_;
};

}  // namespace win16
