/*
 * Draws the stock icons from plain geometry and small character pictures, each as a colour picture
 * with a mask that is 1 where the screen shows through. A canvas starts fully transparent, and
 * shapes are laid on it from back to front, so the order of the calls decides what stays visible.
 * The finished icon is moved out of its canvas, and the set can then be laid out in a row on a
 * white sheet for preview.
 */
#include "stock_icon_art.h"

#include <cmath>
#include <string_view>

#include "palette.h"

namespace assets {
namespace {

constexpr int kSide = kStockIconSide;
// Indices into kPalette, tied to its order: 8 is (128, 128, 128), 9 is (255, 0, 0) and 12 is (0,
// 0, 255).
constexpr uint8_t kDarkGrey = 8;
constexpr uint8_t kRed = 9;
constexpr uint8_t kBlue = 12;

class Canvas {
public:
    explicit Canvas(std::string name) : icon_{std::move(name), IndexedImage(kSide, kSide), IndexedImage(kSide, kSide)} {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) icon_.mask.set(x, y, 1);
    }

    // Colour and mask change together, so a pixel painted black is opaque and differs from one
    // never painted.
    void Paint(int x, int y, uint8_t colour) {
        icon_.picture.set(x, y, colour);
        icon_.mask.set(x, y, 0);
    }

    // Every pixel whose centre is inside `inside`.
    template <typename Inside>
    void Fill(Inside inside, uint8_t colour) {
        // Testing centres keeps shapes symmetric: about 16, pixels 15 and 16 are tested at 15.5
        // and 16.5, equally far away.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (inside(x + 0.5, y + 0.5)) Paint(x, y, colour);
    }

    // A disc about (cx, cy).
    void Disc(double cx, double cy, double radius, uint8_t colour) {
        Fill([&](double x, double y) { return std::hypot(x - cx, y - cy) <= radius; }, colour);
    }

    // A picture of 'X' cells, each a `scale` square, its top left at (left, top).
    void Glyph(std::initializer_list<std::string_view> rows, int left, int top, int scale, uint8_t colour) {
        // Cells other than 'X' leave what lies beneath. At left 14 and scale 2, column 1 covers x
        // 16 and 17.
        int r = 0;
        for (std::string_view row : rows) {
            for (size_t c = 0; c < row.size(); ++c)
                if (row[c] == 'X')
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            Paint(left + static_cast<int>(c) * scale + dx, top + r * scale + dy, colour);
            ++r;
        }
    }

    // Moves the icon out, so this must be the last use of the canvas.
    StockIcon Take() { return std::move(icon_); }

private:
    StockIcon icon_;
};

// A regular octagon about the icon's centre with flat sides `half` from it.
bool InOctagon(double x, double y, double half) {
    const double dx = std::abs(x - kSide / 2.0);
    const double dy = std::abs(y - kSide / 2.0);
    return dx <= half && dy <= half && dx + dy <= half * (2 - std::tan(M_PI / 8));
}

StockIcon Stop() {
    Canvas c("stop");
    // Each smaller octagon covers the middle of the one before. Along the flat sides, centres 15.5
    // from the middle stay black, 14.5 and 13.5 white, and from 12.5 inward red.
    c.Fill([](double x, double y) { return InOctagon(x, y, 15.5); }, kBlack);
    c.Fill([](double x, double y) { return InOctagon(x, y, 14.5); }, kWhite);
    c.Fill([](double x, double y) { return InOctagon(x, y, 13.0); }, kRed);
    // STOP in white capitals, each 5 wide with two-pixel stems where they
    // are upright, one pixel apart.
    c.Glyph({".XXX.", "XX..X", "XX...", ".XXX.", "...XX", "X..XX", ".XXX."}, 5, 13, 1, kWhite);
    c.Glyph({"XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."}, 11, 13, 1, kWhite);
    c.Glyph({".XXX.", "XX.XX", "XX.XX", "XX.XX", "XX.XX", "XX.XX", ".XXX."}, 17, 13, 1, kWhite);
    c.Glyph({"XXXX.", "XX.XX", "XX.XX", "XXXX.", "XX...", "XX...", "XX..."}, 23, 13, 1, kWhite);
    return c.Take();
}

// A round badge: a dark grey shadow down and right, a black rim, the face.
Canvas Badge(std::string name, uint8_t face) {
    Canvas c(std::move(name));
    // The shadow goes first: the black disc of equal size, one pixel up and left, hides all but
    // its lower right rim. The face's smaller radius leaves a black ring about 1.2 wide.
    c.Disc(17, 17, 14.5, kDarkGrey);
    c.Disc(16, 16, 14.5, kBlack);
    c.Disc(16, 16, 13.3, face);
    return c;
}

StockIcon Exclamation() {
    Canvas c = Badge("exclamation", kYellow);
    // The ".." row leaves the yellow face showing at y 19 and 20, between the stroke and the dot.
    c.Glyph({"XX", "XX", "XX", "XX", "XX", "XX", "XX", "..", "XX", "XX"}, 14, 5, 2, kBlack);
    return c.Take();
}

StockIcon Question() {
    Canvas c = Badge("question", kWhite);
    // Six cells of 2 pixels are 12 wide, so starting at 10 centres the glyph on the badge's 16.
    c.Glyph({".XXXX.", "XX..XX", "....XX", "...XX.", "..XX..", "..XX..", "......", "..XX.."}, 10, 8, 2, kBlue);
    return c.Take();
}

StockIcon Information() {
    Canvas c = Badge("information", kWhite);
    c.Glyph({".XX.", ".XX.", "....", "XXX.", ".XX.", ".XX.", ".XX.", ".XX.", "XXXX"}, 12, 7, 2, kBlue);
    return c.Take();
}

StockIcon Application() {
    Canvas c("application");
    // With strict bounds on centres this fills x 2 to 29 and y 4 to 27; the white, one pixel
    // further in, leaves a thin black frame, and the blue bar then covers the white's top five
    // rows.
    c.Fill([](double x, double y) { return x > 2 && x < 30 && y > 4 && y < 28; }, kBlack);
    c.Fill([](double x, double y) { return x > 3 && x < 29 && y > 5 && y < 27; }, kWhite);
    c.Fill([](double x, double y) { return x > 3 && x < 29 && y > 5 && y < 10; }, kBlue);
    return c.Take();
}

}  // namespace

std::vector<StockIcon> DrawStockIcons() {
    std::vector<StockIcon> icons;
    icons.push_back(Stop());
    icons.push_back(Exclamation());
    icons.push_back(Question());
    icons.push_back(Information());
    icons.push_back(Application());
    return icons;
}

IndexedImage StockIconSheet(const std::vector<StockIcon>& icons) {
    constexpr int kGap = 8;
    const int count = static_cast<int>(icons.size());
    // A gap precedes each icon and one more closes the row, so an empty list still gives a blank
    // strip 8 wide.
    IndexedImage sheet(count * (kSide + kGap) + kGap, kSide + 2 * kGap);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) sheet.set(x, y, kWhite);
    // Masked pixels are skipped, so the white sheet shows through them.
    for (int i = 0; i < count; ++i)
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (!icons[i].mask.at(x, y)) sheet.set(kGap + i * (kSide + kGap) + x, kGap + y, icons[i].picture.at(x, y));
    return sheet;
}

}  // namespace assets
