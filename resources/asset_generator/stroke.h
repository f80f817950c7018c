// Jagged strokes and their rasterisation into pixel masks.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

struct Point {
    double x, y;
};

struct PixelPos {
    int x, y;
    friend bool operator==(const PixelPos&, const PixelPos&) = default;
};

// A small deterministic generator, so the art is the same on every build.
class ArtRandom {
public:
    explicit ArtRandom(uint32_t seed) : state_(seed) {}
    // A value in [-1, 1).
    double Signed();

private:
    uint32_t state_;
};

// Splits every segment `levels` times, pushing each new midpoint sideways by
// up to `roughness` times the segment's length.
std::vector<Point> Jag(const std::vector<Point>& controlPoints, int levels, double roughness, ArtRandom& random);

// The pixels of the polyline, one-pixel wide and 8-connected, each stamped
// with a square brush of `brush` pixels that grows to the right and down.
std::vector<PixelPos> Rasterise(const std::vector<Point>& path, int brush);

}  // namespace assets
