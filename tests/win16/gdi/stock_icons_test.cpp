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
        HBRUSH back = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
        // Larger than the 32 × 32 icon, so that its whole area is kBack again before each drawing.
        // Pixels of an icon drawn earlier cannot remain, and a pixel that still reads kBack is one
        // the icon left clear.
        RECT r{0, 0, 40, 40};
        FillRect(dc, &r, back);
        HICON icon = LoadIcon(0, id);
        EXPECT_NE(icon, 0);
        EXPECT_TRUE(DrawIcon(dc, 0, 0, icon));
        win16::gdi::CloseDisplayDC(dc);
        DeleteObject(back);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) pixels.push_back(Screen(x, y));
        return pixels;
    }
    // The pixels lie row after row: (16, 6) is at 6 * 32 + 16 = 208.
    static uint32_t At(const std::vector<uint32_t>& p, int x, int y) { return p[y * 32 + x]; }
};

TEST_F(StockIcons, EachShowsItsPictureWithClearCorners) {
    struct Case {
        const char* name;
        LPCSTR id;
        int x, y;
        uint32_t colour;
    };
    // A point of each picture that tells it apart.
    const Case marks[] = {
        {"stop disc", IDI_HAND, 16, 16, 0xFFFFFF},    {"stop disc", IDI_HAND, 16, 6, 0xFF0000},
        {"warning", IDI_EXCLAMATION, 16, 12, 0x000000}, {"warning", IDI_EXCLAMATION, 8, 27, 0xFFFF00},
        {"question", IDI_QUESTION, 16, 4, 0xFFFFFF},   {"question", IDI_QUESTION, 17, 9, 0x0000FF},
        {"information", IDI_ASTERISK, 16, 8, 0xFFFFFF}, {"information", IDI_ASTERISK, 8, 16, 0x0000FF},
        {"application", IDI_APPLICATION, 16, 7, 0x000080}, {"application", IDI_APPLICATION, 16, 20, 0xFFFFFF},
    };
    for (const auto& m : marks) {
        auto p = Drawn(m.id);
        EXPECT_EQ(At(p, m.x, m.y), m.colour) << m.name << " at " << m.x << "," << m.y;
        // The four corners must still show the background, which proves that the icon is drawn
        // through its mask and not as a full square.
        for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
            EXPECT_EQ(At(p, x, y), kBack) << m.name << " corner " << x << "," << y;
    }
}

TEST_F(StockIcons, AreFiveDifferentPicturesEachLoadedOnce) {
    // The set compares whole pictures, so two icons that differ in a single pixel still count as
    // two. Drawing the same icon under two ids would leave fewer than five.
    std::set<std::vector<uint32_t>> pictures;
    std::set<HICON> handles;
    for (LPCSTR id : {IDI_HAND, IDI_EXCLAMATION, IDI_QUESTION, IDI_ASTERISK, IDI_APPLICATION}) {
        pictures.insert(Drawn(id));
        HICON h = LoadIcon(0, id);
        // Loading again gives the handle already made, so a caller holds a shared icon and not a
        // copy of its own.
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
    // Because the handle is shared, DestroyIcon refuses it, and the next load still answers the
    // same one.
    EXPECT_FALSE(DestroyIcon(hand));
    EXPECT_EQ(LoadIcon(0, IDI_HAND), hand);
    HDC dc = ScreenDC();
    EXPECT_FALSE(DrawIcon(dc, 0, 0, 0x7777));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, GetStockObject(BLACK_BRUSH))) << "a brush is no icon";
    // IconSize gives no size for a handle that is no icon, which reads as false here.
    EXPECT_FALSE(win16::gdi::IconSize(0x7777));
}

TEST_F(StockIcons, DrawingIsClippedAndGoesThroughTheMapping) {
    HDC dc = win16::gdi::OpenDisplayDC({0, 0}, win16::Region(win16::IRect{0, 0, 20, 20}));
    // The viewport origin moves logical (-10, -10) to device (0, 0), so the points checked below
    // are the icon's own coordinates. The clip stays in screen coordinates and is not moved along.
    SetViewportOrg(dc, 10, 10);
    ASSERT_TRUE(DrawIcon(dc, -10, -10, LoadIcon(0, IDI_HAND)));   // at device (0, 0)
    EXPECT_EQ(Screen(16, 6), 0xFF0000u);
    EXPECT_EQ(Screen(25, 16), 0u) << "outside the clip";
    // A rectangle that is unchanged when cut to the clip lies wholly inside it.
    for (const win16::IRect& r : win16::gdi::TakeDamage())
        EXPECT_EQ(r.Intersect({0, 0, 20, 20}), r) << "damage stays within the clip";
}

}  // namespace
