#include "bolt_art.h"

#include <span>
#include <vector>

#include "palette.h"
#include "stroke.h"

namespace assets {
namespace {

struct StrokeStyle {
    int brush;          // width of the white core
    int edge;           // depth of the light-grey edge on the right and lower side
    double haloStart;   // radius of the yellow halo where the stroke starts
    double haloEnd;     // and where it ends: the glow is widest at the strike
};

struct BoltStroke {
    std::vector<Point> controlPoints;
    int jagLevels;
    double roughness;
    uint32_t seed;
    StrokeStyle style;
};

// A boolean picture, used to build the layers before they are coloured.
class Mask {
public:
    Mask(int width, int height) : image_(width, height) {}
    bool test(int x, int y) const { return image_.contains(x, y) && image_.at(x, y) != 0; }
    void mark(int x, int y) { image_.set(x, y, 1); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

private:
    IndexedImage image_;
};

// The trunk falls from the top edge, right of centre, in long kinked runs
// towards the lower-left corner; a fork leaves the second kink down and to
// the right, and a short spur breaks off near the top.
const std::vector<BoltStroke>& FrameBolt() {
    static const std::vector<BoltStroke> bolt{
        {{{96, -4}, {90, 14}, {99, 27}, {93, 34}, {76, 52}, {82, 61}, {66, 73}, {61, 88}, {49, 96}, {54, 104},
          {37, 117}, {30, 131}, {21, 134}, {13, 145}},
         3, 0.15, 0x5eed1u, {2, 1, 3.5, 2.5}},
        {{{76, 52}, {88, 70}, {84, 79}, {96, 95}, {94, 104}, {101, 113}}, 2, 0.2, 0x5eed2u, {1, 1, 3.0, 2.0}},
        {{{93, 34}, {108, 44}, {106, 51}, {117, 58}}, 2, 0.2, 0x5eed3u, {1, 1, 3.0, 2.0}},
        {{{49, 96}, {40, 101}, {33, 99}}, 1, 0.2, 0x5eed4u, {1, 1, 2.5, 2.0}},
    };
    return bolt;
}

constexpr int kIconCoreWidth = 2;
constexpr double kSolidHalo = 0.45;   // share of the halo's radius drawn solid

struct Layers {
    Mask core, edge, halo;
};

Layers BuildLayers(std::span<const BoltStroke> bolt, int size) {
    Layers layers{Mask(size, size), Mask(size, size), Mask(size, size)};
    std::vector<std::vector<PixelPos>> cores;
    for (const BoltStroke& stroke : bolt) {
        ArtRandom random(stroke.seed);
        cores.push_back(Rasterise(Jag(stroke.controlPoints, stroke.jagLevels, stroke.roughness, random),
                                  stroke.style.brush));
        for (PixelPos p : cores.back()) layers.core.mark(p.x, p.y);
    }
    for (size_t i = 0; i < bolt.size(); ++i) {
        const StrokeStyle& style = bolt[i].style;
        const std::vector<PixelPos>& core = cores[i];
        for (size_t n = 0; n < core.size(); ++n) {
            const PixelPos p = core[n];
            const double along = static_cast<double>(n) / static_cast<double>(core.size());
            const double radius = style.haloStart + (style.haloEnd - style.haloStart) * along;
            const int reach = static_cast<int>(radius);
            for (int ey = 0; ey <= style.edge; ++ey)
                for (int ex = 0; ex <= style.edge; ++ex) {
                    const int gx = p.x + ex, gy = p.y + ey;
                    if (!layers.core.test(gx, gy)) layers.edge.mark(gx, gy);
                    for (int dy = -reach; dy <= reach; ++dy)
                        for (int dx = -reach; dx <= reach; ++dx)
                        {
                            const double d2 = dx * dx + dy * dy;
                            if (d2 > radius * (radius + 1)) continue;
                            // Solid next to the bolt, a checkerboard further out: one
                            // yellow makes a glow that fades.
                            const bool solid = d2 <= 1 || d2 <= kSolidHalo * kSolidHalo * radius * (radius + 1);
                            if (solid || ((gx + dx + gy + dy) & 1) == 0) layers.halo.mark(gx + dx, gy + dy);
                        }
                }
        }
    }
    return layers;
}

IndexedImage Paint(const Layers& layers, bool withEdge, bool withHalo) {
    IndexedImage image(layers.core.width(), layers.core.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // White over grey over yellow: each layer keeps only what the
            // brighter ones leave.
            if (layers.core.test(x, y)) image.set(x, y, kWhite);
            else if (withEdge && layers.edge.test(x, y)) image.set(x, y, kLightGrey);
            else if (withHalo && layers.halo.test(x, y)) image.set(x, y, kYellow);
        }
    return image;
}

}  // namespace

FlashFrames DrawFlashFrames() {
    const Layers layers = BuildLayers(FrameBolt(), kFrameSize);
    return {Paint(layers, false, false), Paint(layers, true, false), Paint(layers, true, true)};
}

IndexedImage DrawIcon() {
    // The same kind of bolt, drawn with a few sharp kinks so it reads at
    // 32 pixels: lit yellow from the upper left, shaded grey to the lower right.
    static const std::vector<Point> path{{21, -1}, {16, 9}, {21, 12}, {11, 21}, {15, 23}, {5, 29}, {1, 32}};
    const std::vector<PixelPos> core = Rasterise(path, kIconCoreWidth);
    Layers layers{Mask(kIconSize, kIconSize), Mask(kIconSize, kIconSize), Mask(kIconSize, kIconSize)};
    for (PixelPos p : core) layers.core.mark(p.x, p.y);
    for (PixelPos p : core)
        for (int d = 0; d <= 1; ++d)
            for (int e = 0; e <= 1; ++e) {
                if (d == 0 && e == 0) continue;
                layers.edge.mark(p.x + d, p.y + e);
                layers.halo.mark(p.x - d, p.y - e);
            }
    return Paint(layers, true, true);
}

}  // namespace assets
