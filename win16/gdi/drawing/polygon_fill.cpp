/*
 * Fills a polygon row by row: each row within the limit collects its edge crossings, sorts them
 * and passes them in pairs to the plotter as spans.
 */
#include "win16/gdi/drawing/polygon_fill.h"

#include <algorithm>
#include <cstdint>

namespace win16::gdi {
namespace {

// Integer division truncates towards zero, which already rounds a negative quotient up: 7/2 gives
// 4, -7/2 gives -3.
int64_t CeilDivide(int64_t num, int64_t den) {   // den > 0
    int64_t q = num / den;
    return (num % den != 0 && num > 0) ? q + 1 : q;
}

}  // namespace

void FillPolygon(Plotter& plot, const std::vector<IPoint>& points, IRect limit) {
    if (points.size() < 3) return;
    int top = points[0].y, bottom = points[0].y;
    for (const auto& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    top = std::max(top, limit.top);
    bottom = std::min(bottom, limit.bottom);
    std::vector<int64_t> crossings;
    for (int y = top; y < bottom; ++y) {
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            IPoint a = points[i], b = points[(i + 1) % points.size()];
            if (a.y == b.y) continue;
            if (a.y > b.y) std::swap(a, b);
            // The lower end is excluded, so a vertex where one edge ends and the next begins
            // counts once and the crossings stay paired.
            if (y < a.y || y >= b.y) continue;
            // The first pixel column at or right of the crossing.
            int64_t den = b.y - a.y;
            // For the edge (0,0) to (3,2) at y = 1, num is 3 and den is 2, so the column is 2.
            int64_t num = static_cast<int64_t>(a.x) * den + static_cast<int64_t>(y - a.y) * (b.x - a.x);
            crossings.push_back(CeilDivide(num, den));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            int64_t x0 = std::max<int64_t>(crossings[i], limit.left);
            int64_t x1 = std::min<int64_t>(crossings[i + 1], limit.right);
            if (x0 < x1) plot.Span(y, static_cast<int>(x0), static_cast<int>(x1));
        }
    }
}

}  // namespace win16::gdi
