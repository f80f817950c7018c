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
// towards the lower-left corner; a fork leaves its second big kink down and
// to the right, a short spur breaks off near the top and a twig lower down.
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
constexpr double kSolidGlow = 0.45;   // share of the halo's radius drawn solid

// The white line, its light-grey side and its yellow side or halo.
struct Layers {
    explicit Layers(int size) : core(size, size), shade(size, size), glow(size, size) {}
    Mask core, shade, glow;
};

// A disk of yellow around (cx, cy): solid next to the bolt, a checkerboard
// further out, so a single yellow makes a glow that thins away.
void MarkGlow(Mask& glow, int cx, int cy, double radius) {
    const int reach = static_cast<int>(radius);
    const double outer = radius * (radius + 1);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int d2 = dx * dx + dy * dy;
            if (d2 > outer) continue;
            const bool solid = d2 <= 1 || d2 <= kSolidGlow * kSolidGlow * outer;
            const int x = cx + dx, y = cy + dy;
            if (solid || ((x + y) & 1) == 0) glow.mark(x, y);
        }
}

Layers BuildFrameLayers(std::span<const BoltStroke> bolt) {
    Layers layers(kFrameSize);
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
            const double along = static_cast<double>(n) / static_cast<double>(core.size());
            const double radius = style.haloStart + (style.haloEnd - style.haloStart) * along;
            // The edge below and to the right of each core pixel; the halo
            // around both.
            for (int ey = 0; ey <= style.edge; ++ey)
                for (int ex = 0; ex <= style.edge; ++ex) {
                    const int x = core[n].x + ex, y = core[n].y + ey;
                    layers.shade.mark(x, y);
                    MarkGlow(layers.glow, x, y, radius);
                }
        }
    }
    return layers;
}

IndexedImage Paint(const Layers& layers, bool withShade, bool withGlow) {
    IndexedImage image(layers.core.width(), layers.core.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // White over grey over yellow: each layer keeps only what the
            // brighter ones leave.
            if (layers.core.test(x, y)) image.set(x, y, kWhite);
            else if (withShade && layers.shade.test(x, y)) image.set(x, y, kLightGrey);
            else if (withGlow && layers.glow.test(x, y)) image.set(x, y, kYellow);
        }
    return image;
}

}  // namespace

FlashFrames DrawFlashFrames() {
    const Layers layers = BuildFrameLayers(FrameBolt());
    return {Paint(layers, false, false), Paint(layers, true, false), Paint(layers, true, true)};
}

IndexedImage DrawIcon() {
    // The same kind of bolt, drawn with a few sharp kinks so it reads at
    // 32 pixels: lit yellow from the upper left, shaded grey to the lower right.
    static const std::vector<Point> path{{21, -1}, {16, 9}, {21, 12}, {11, 21}, {15, 23}, {5, 29}, {1, 32}};
    const std::vector<PixelPos> core = Rasterise(path, kIconCoreWidth);
    Layers layers(kIconSize);
    for (PixelPos p : core) layers.core.mark(p.x, p.y);
    for (PixelPos p : core)
        for (int dy = 0; dy <= 1; ++dy)
            for (int dx = 0; dx <= 1; ++dx) {
                layers.shade.mark(p.x + dx, p.y + dy);
                layers.glow.mark(p.x - dx, p.y - dy);
            }
    return Paint(layers, true, true);
}

}  // namespace assets
