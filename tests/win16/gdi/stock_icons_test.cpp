// Our own stock icons.
#include <set>
#include <vector>

#include "gdi_fixture.h"

namespace {

using gdi_test::GdiTest;

constexpr uint32_t kBack = 0x123456;   // a colour no stock icon uses

class StockIcons : public GdiTest {
protected:
    // Draws the icon at (0, 0) over kBack and returns its 32 × 32 pixels.
    std::vector<uint32_t> Drawn(LPCSTR id) {
        HDC dc = ScreenDC();
        // The same colour as kBack, given by component because RGB keeps red in the low byte while
        // the pixel words compared here keep it in the high one. A change to kBack has to be made
        // here too.
        HBRUSH back = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
        RECT r{0, 0, 40, 40};
        FillRect(dc, &r, back);
        HICON icon = LoadIcon(0, id);
        EXPECT_NE(icon, 0);
        EXPECT_TRUE(DrawIcon(dc, 0, 0, icon));
        win16::gdi::CloseDisplayDC(dc);
        DeleteObject(back);
        // Pixels are stored row by row, the order At counts on: (16, 1) is element 1 * 32 + 16 =
        // 48. At checks no bounds, so x and y must stay within 0 to 31.
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) pixels.push_back(Screen(x, y));
        return pixels;
    }
    static uint32_t At(const std::vector<uint32_t>& p, int x, int y) { return p[y * 32 + x]; }
};

// Each mark draws its icon afresh and tests one telling pixel, then the corners and the colours of
// the whole picture.
TEST_F(StockIcons, EachShowsItsShapeInTheSixteenColours) {
    struct Case {
        const char* name;
        LPCSTR id;
        int x, y;
        uint32_t colour;
    };
    // Points of each picture that tell it apart: the stop sign's white rim
    // and the S of STOP on red; the badges' faces and marks.
    const Case marks[] = {
        {"stop rim", IDI_HAND, 16, 1, 0xFFFFFF},         {"stop face", IDI_HAND, 16, 6, 0xFF0000},
        {"stop S", IDI_HAND, 6, 13, 0xFFFFFF},           {"stop face", IDI_HAND, 5, 13, 0xFF0000},
        {"! face", IDI_EXCLAMATION, 8, 16, 0xFFFF00},    {"! bar", IDI_EXCLAMATION, 15, 10, 0x000000},
        {"! gap", IDI_EXCLAMATION, 15, 19, 0xFFFF00},    {"! dot", IDI_EXCLAMATION, 15, 22, 0x000000},
        {"? face", IDI_QUESTION, 6, 16, 0xFFFFFF},       {"? mark", IDI_QUESTION, 13, 8, 0x0000FF},
        {"i face", IDI_ASTERISK, 6, 16, 0xFFFFFF},       {"i dot", IDI_ASTERISK, 15, 8, 0x0000FF},
        {"application", IDI_APPLICATION, 16, 7, 0x0000FF}, {"application", IDI_APPLICATION, 16, 20, 0xFFFFFF},
    };
    const std::set<uint32_t> sixteen = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                        0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                        0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (const auto& m : marks) {
        auto p = Drawn(m.id);
        EXPECT_EQ(At(p, m.x, m.y), m.colour) << m.name << " at " << m.x << "," << m.y;
        // An octagon or a disc, not a square: the corners show through
        // (the application's window alone is square).
        const int in = m.id == IDI_APPLICATION ? 0 : 3;
        // With an inset of 3 the points are (3, 3), (28, 3), (3, 28) and (28, 28); with 0 they are
        // the outermost pixels.
        for (auto [x, y] : {std::pair{in, in}, {31 - in, in}, {in, 31 - in}, {31 - in, 31 - in}})
            EXPECT_EQ(At(p, x, y), kBack) << m.name << " corner " << x << "," << y;
        // kBack is allowed because the icon leaves some pixels undrawn; as it is not among the
        // sixteen, it cannot hide a wrongly coloured one.
        for (uint32_t pixel : p) EXPECT_TRUE(pixel == kBack || sixteen.count(pixel)) << m.name << ": " << std::hex << pixel;
    }
}

// The sets drop duplicates, so two ids with equal pixels or a shared handle would leave fewer than
// five entries.
TEST_F(StockIcons, AreFiveDifferentPicturesEachLoadedOnce) {
    std::set<std::vector<uint32_t>> pictures;
    std::set<HICON> handles;
    for (LPCSTR id : {IDI_HAND, IDI_EXCLAMATION, IDI_QUESTION, IDI_ASTERISK, IDI_APPLICATION}) {
        pictures.insert(Drawn(id));
        HICON h = LoadIcon(0, id);
        EXPECT_EQ(LoadIcon(0, id), h);
        EXPECT_EQ(win16::gdi::IconSize(h), (win16::ISize{32, 32}));
        handles.insert(h);
    }
    EXPECT_EQ(pictures.size(), 5u);
    EXPECT_EQ(handles.size(), 5u);
}

TEST_F(StockIcons, UnknownIdsFailAndStockIconsStay) {
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(1234)), 0);
    EXPECT_EQ(LoadIcon(0, "HAND"), 0) << "stock icons go by number";
    HICON hand = LoadIcon(0, IDI_HAND);
    // The refusal must also leave the icon usable, which the next load shows by returning the same
    // handle.
    EXPECT_FALSE(DestroyIcon(hand));
    EXPECT_EQ(LoadIcon(0, IDI_HAND), hand);
    HDC dc = ScreenDC();
    EXPECT_FALSE(DrawIcon(dc, 0, 0, 0x7777));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, GetStockObject(BLACK_BRUSH))) << "a brush is no icon";
    EXPECT_FALSE(win16::gdi::IconSize(0x7777));
}

TEST_F(StockIcons, DrawingIsClippedAndGoesThroughTheMapping) {
    HDC dc = win16::gdi::OpenDisplayDC({0, 0}, win16::Region(win16::IRect{0, 0, 20, 20}));
    SetViewportOrg(dc, 10, 10);
    // Logical -10 plus the viewport origin of 10 gives device 0, so (16, 6) is again the red face
    // tested above.
    ASSERT_TRUE(DrawIcon(dc, -10, -10, LoadIcon(0, IDI_HAND)));   // at device (0, 0)
    EXPECT_EQ(Screen(16, 6), 0xFF0000u);
    EXPECT_EQ(Screen(25, 16), 0u) << "outside the clip";
    for (const win16::IRect& r : win16::gdi::TakeDamage())
        EXPECT_EQ(r.Intersect({0, 0, 20, 20}), r) << "damage stays within the clip";
}

}  // namespace
