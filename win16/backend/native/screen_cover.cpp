#include "win16/backend/native/screen_cover.h"

#include <algorithm>

namespace win16::native {
namespace {

void AddTiles(const IRect& r, std::vector<IRect>& out) {
    for (int top = r.top; top < r.bottom; top += kLongestWindowSide)
        for (int left = r.left; left < r.right; left += kLongestWindowSide)
            out.push_back({left, top, std::min(r.right, left + kLongestWindowSide),
                           std::min(r.bottom, top + kLongestWindowSide)});
}

bool Covered(const std::vector<IRect>& parts, int x, int y) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const IRect& p) { return x >= p.left && x < p.right && y >= p.top && y < p.bottom; });
}

}  // namespace

std::vector<IRect> ScreenCover(const IRect& screen, const std::vector<IRect>& monitors) {
    std::vector<IRect> shown;   // the monitors' parts, without overlaps in their grid
    std::vector<int> xs{screen.left, screen.right}, ys{screen.top, screen.bottom};
    for (const IRect& m : monitors) {
        IRect r = m.Intersect(screen);
        if (r.Empty()) continue;
        shown.push_back(r);
        xs.insert(xs.end(), {r.left, r.right});
        ys.insert(ys.end(), {r.top, r.bottom});
    }
    for (auto* edges : {&xs, &ys}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    // The screen as a grid on every monitor's edges: a cell is either inside
    // a monitor or not at all. Each monitor's cells not yet covered become
    // part of its window; the cells of no monitor are joined along rows.
    std::vector<IRect> cover;
    std::vector<IRect> taken;
    for (const IRect& m : shown) {
        // A monitor wholly overlapped by earlier ones adds nothing; one partly
        // overlapped is shown whole (its window simply lies above).
        bool whollyTaken = true;
        for (size_t i = 0; i + 1 < ys.size() && whollyTaken; ++i)
            for (size_t j = 0; j + 1 < xs.size() && whollyTaken; ++j)
                if (xs[j] >= m.left && xs[j] < m.right && ys[i] >= m.top && ys[i] < m.bottom &&
                    !Covered(taken, xs[j], ys[i]))
                    whollyTaken = false;
        if (whollyTaken) continue;
        AddTiles(m, cover);
        taken.push_back(m);
    }
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        for (size_t j = 0; j + 1 < xs.size();) {
            if (Covered(taken, xs[j], ys[i])) {
                ++j;
                continue;
            }
            size_t end = j + 1;
            while (end + 1 < xs.size() && !Covered(taken, xs[end], ys[i])) ++end;
            IRect band{xs[j], ys[i], xs[end], ys[i + 1]};
            // Rows of the same span join into one rectangle.
            auto above = std::find_if(cover.begin(), cover.end(), [&](const IRect& c) {
                return c.left == band.left && c.right == band.right && c.bottom == band.top &&
                       !Covered(taken, c.left, c.top);
            });
            if (above != cover.end() && above->Height() + band.Height() <= kLongestWindowSide &&
                band.Width() <= kLongestWindowSide)
                above->bottom = band.bottom;
            else
                AddTiles(band, cover);
            j = end;
        }
    }
    return cover;
}

}  // namespace win16::native
