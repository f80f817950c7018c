/*
 * Turns a coarse polyline into pixels in two steps: Jag adds displaced midpoints in floating
 * point, then Rasterise rounds the points and draws each segment with Line.
 */
#include "stroke.h"

#include <cmath>
#include <cstdlib>

namespace assets {

double ArtRandom::Signed() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
}

std::vector<Point> Jag(const std::vector<Point>& controlPoints, int levels, double roughness, ArtRandom& random) {
    std::vector<Point> path = controlPoints;
    for (int level = 0; level < levels; ++level) {
        std::vector<Point> finer;
        finer.reserve(path.size() * 2);
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const Point a = path[i];
            const Point b = path[i + 1];
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double push = roughness * random.Signed();
            finer.push_back(a);
            // (-dy, dx) is the segment turned a quarter, so from (0,0) to (10,0) a push of 0.1
            // gives (5,1).
            finer.push_back({(a.x + b.x) / 2 - dy * push, (a.y + b.y) / 2 + dx * push});
        }
        // Each segment added only its start and midpoint. The path must not be empty here; n
        // points become 2n - 1.
        finer.push_back(path.back());
        path = std::move(finer);
    }
    return path;
}

namespace {

int Round(double v) { return static_cast<int>(std::lround(v)); }

void Line(PixelPos from, PixelPos to, int brush, std::vector<PixelPos>& out) {
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    PixelPos p = from;
    for (;;) {
        for (int by = 0; by < brush; ++by)
            for (int bx = 0; bx < brush; ++bx) out.push_back({p.x + bx, p.y + by});
        if (p == to) break;
        const int twice = 2 * error;
        // Both tests use the error from before either step, so both can pass and move diagonally:
        // (0,0) to (2,1) visits (1,1) between.
        if (twice >= dy) { error += dy; p.x += sx; }
        if (twice <= dx) { error += dx; p.y += sy; }
    }
}

}  // namespace

std::vector<PixelPos> Rasterise(const std::vector<Point>& path, int brush) {
    std::vector<PixelPos> pixels;
    // Neighbouring segments both draw their shared point, so pixels can repeat; fewer than two
    // points give none.
    for (size_t i = 0; i + 1 < path.size(); ++i)
        Line({Round(path[i].x), Round(path[i].y)}, {Round(path[i + 1].x), Round(path[i + 1].y)}, brush, pixels);
    return pixels;
}

}  // namespace assets
