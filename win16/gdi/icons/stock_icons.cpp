// Our own stock icons, drawn by code: a stop disc, a warning triangle, a
// question disc, an information disc and a plain application window.
#include <cmath>
#include <span>
#include <string_view>

#include "win16/gdi/icons/icon_image.h"
#include "windows.h"

namespace win16::gdi {
namespace {

constexpr int kSide = 32;
constexpr uint32_t kInk = 0x000000;
constexpr uint32_t kPaper = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kNavy = 0x000080;

class IconCanvas {
public:
    IconCanvas() {
        image_.size = {kSide, kSide};
        image_.colour.assign(kSide * kSide, 0);
        image_.transparent.assign(kSide * kSide, 1);
    }

    void Paint(int x, int y, uint32_t colour) {
        if (x < 0 || y < 0 || x >= kSide || y >= kSide) return;
        size_t i = static_cast<size_t>(y) * kSide + x;
        image_.colour[i] = colour;
        image_.transparent[i] = 0;
    }

    void Box(int left, int top, int right, int bottom, uint32_t colour) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) Paint(x, y, colour);
    }

    // The pixels whose centres lie within `radius` of the icon's centre.
    void Disc(double radius, uint32_t colour) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (std::hypot(x + 0.5 - kSide / 2.0, y + 0.5 - kSide / 2.0) <= radius) Paint(x, y, colour);
    }

    // An upright triangle: apex at (16, top), base along row `base`, its
    // sides `inset` pixels inside the outer triangle's.
    void Triangle(double top, double base, double halfBase, double inset, uint32_t colour) {
        double slope = halfBase / (base - top);
        double edgeShift = inset * std::sqrt(1 + slope * slope);
        for (int y = 0; y < kSide; ++y) {
            double cy = y + 0.5;
            if (cy < top + inset * 2 || cy > base - inset) continue;
            double half = (cy - top) * slope - edgeShift;
            for (int x = 0; x < kSide; ++x)
                if (std::abs(x + 0.5 - kSide / 2.0) <= half) Paint(x, y, colour);
        }
    }

    // A picture of 'X' cells, each drawn as a `scale` × `scale` block.
    void Glyph(std::span<const std::string_view> rows, int left, int top, int scale, uint32_t colour) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (rows[r][c] == 'X')
                    Box(left + static_cast<int>(c) * scale, top + static_cast<int>(r) * scale,
                        left + static_cast<int>(c + 1) * scale, top + static_cast<int>(r + 1) * scale, colour);
    }

    IconImage Take() { return std::move(image_); }

private:
    IconImage image_;
};

IconImage Stop() {
    IconCanvas c;
    c.Disc(15.5, kInk);
    c.Disc(14.3, kRed);
    c.Box(7, 13, 25, 19, kPaper);
    return c.Take();
}

IconImage Warning() {
    IconCanvas c;
    c.Triangle(1, 30, 15, 0, kInk);
    c.Triangle(1, 30, 15, 1.3, kYellow);
    c.Box(14, 10, 18, 21, kInk);
    c.Box(14, 23, 18, 27, kInk);
    return c.Take();
}

IconImage Question() {
    static constexpr std::string_view kMark[] = {
        ".XXXX.", "XX..XX", "....XX", "...XX.", "..XX..", "..XX..", "......", "..XX..",
    };
    IconCanvas c;
    c.Disc(15.5, kInk);
    c.Disc(14.3, kPaper);
    c.Glyph(kMark, 10, 8, 2, kBlue);
    return c.Take();
}

IconImage Information() {
    IconCanvas c;
    c.Disc(15.5, kInk);
    c.Disc(14.3, kBlue);
    c.Box(14, 6, 18, 10, kPaper);
    c.Box(12, 13, 18, 15, kPaper);
    c.Box(14, 15, 18, 24, kPaper);
    c.Box(12, 24, 20, 26, kPaper);
    return c.Take();
}

IconImage Application() {
    IconCanvas c;
    c.Box(2, 4, 30, 28, kInk);
    c.Box(3, 5, 29, 27, kPaper);
    c.Box(3, 5, 29, 10, kNavy);
    return c.Take();
}

}  // namespace

std::optional<IconImage> StockIconImage(uint16_t id) {
    auto is = [id](LPCSTR stock) { return id == static_cast<uint16_t>(reinterpret_cast<uintptr_t>(stock)); };
    if (is(IDI_HAND)) return Stop();
    if (is(IDI_EXCLAMATION)) return Warning();
    if (is(IDI_QUESTION)) return Question();
    if (is(IDI_ASTERISK)) return Information();
    if (is(IDI_APPLICATION)) return Application();
    return std::nullopt;
}

}  // namespace win16::gdi
