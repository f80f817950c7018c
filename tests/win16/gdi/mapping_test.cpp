// The logical-to-device mapping of a context.
#include <utility>

#include "gdi_fixture.h"

namespace {

using gdi_test::GdiTest;

// Checks the arithmetic that turns logical coordinates into device ones and back. The fixture
// makes a fresh memory context for each test, and the two helpers push one point at a time through
// LPtoDP or DPtoLP on it. The rule under test is device = (logical - window origin) × viewport
// extent / window extent + viewport origin, rounded to whole pixels. The setters change state kept
// in the context, so their order matters within a test. The last test fills a rectangle on the
// screen to show that drawing obeys the same rule.
class Mapping : public GdiTest {
protected:
    void SetUp() override {
        GdiTest::SetUp();
        dc = CreateCompatibleDC(0);
    }
    // A 15 × 15 logical space over a client area of `width` × `height`.
    void FifteenSquare(int width, int height) {
        // The mode goes first: text mode ignores extents, and the switch to anisotropic starts
        // from unit extents, so extents set earlier would be lost.
        SetMapMode(dc, MM_ANISOTROPIC);
        SetViewportOrg(dc, 0, 0);
        SetViewportExt(dc, width, height);
        SetWindowOrg(dc, 0, 0);
        SetWindowExt(dc, 15, 15);
    }
    using Point = std::pair<int, int>;
    Point ToDevice(int x, int y) {
        // Coordinates are 16-bit and braces reject a narrowing int, hence the casts. The call then
        // converts the point in place.
        POINT p{static_cast<SHORT>(x), static_cast<SHORT>(y)};
        EXPECT_TRUE(LPtoDP(dc, &p, 1));
        return {p.x, p.y};
    }
    Point ToLogical(int x, int y) {
        POINT p{static_cast<SHORT>(x), static_cast<SHORT>(y)};
        EXPECT_TRUE(DPtoLP(dc, &p, 1));
        return {p.x, p.y};
    }
    HDC dc = 0;
};


TEST_F(Mapping, FifteenUnitsOnFifteenPixelsAreOneToOne) {
    FifteenSquare(15, 15);
    for (int y = 0; y <= 15; ++y)
        for (int x = 0; x <= 15; ++x) {
            ASSERT_EQ(ToDevice(x, y), (Point{x, y}));
            ASSERT_EQ(ToLogical(x, y), (Point{x, y}));
        }
}

TEST_F(Mapping, AxesScaleIndependently) {
    FifteenSquare(30, 45);
    EXPECT_EQ(ToDevice(7, 1), (Point{14, 3}));
    EXPECT_EQ(ToDevice(3, 5), (Point{6, 15}));
    EXPECT_EQ(ToDevice(15, 7), (Point{30, 21}));
    EXPECT_EQ(ToLogical(14, 3), (Point{7, 1}));
}

TEST_F(Mapping, ResultsRoundToTheNearestPixelHalvesAwayFromZero) {
    FifteenSquare(20, 20);   // 4/3 pixel a unit
    EXPECT_EQ(ToDevice(1, 2), (Point{1, 3}));     // 1.33, 2.67
    EXPECT_EQ(ToDevice(8, -1), (Point{11, -1}));  // 10.67, -1.33
    EXPECT_EQ(ToDevice(-2, 15), (Point{-3, 20})); // -2.67, 20
    SetViewportExt(dc, 3, 3);
    SetWindowExt(dc, 2, 2);                       // 1.5 pixels a unit
    EXPECT_EQ(ToDevice(1, -1), (Point{2, -2}));
    EXPECT_EQ(ToLogical(2, -2), (Point{1, -1}));  // 1.33 back to 1
}

TEST_F(Mapping, OriginsShiftBeforeAndAfterScaling) {
    FifteenSquare(30, 30);
    SetWindowOrg(dc, 5, 5);      // logical (5, 5) is the window's corner
    SetViewportOrg(dc, 100, 50); // which lands on device (100, 50)
    EXPECT_EQ(ToDevice(5, 5), (Point{100, 50}));
    // One unit right and one up of the window's corner, at 2 pixels a unit: 100 + 2 = 102 and 50 -
    // 2 = 48.
    EXPECT_EQ(ToDevice(6, 4), (Point{102, 48}));
    EXPECT_EQ(ToLogical(102, 48), (Point{6, 4}));
    // Each setter hands back the pair it replaced, x in the low word and y in the high word.
    EXPECT_EQ(SetViewportOrg(dc, 0, 0), static_cast<DWORD>(MAKELONG(100, 50)));
    EXPECT_EQ(SetWindowOrg(dc, 0, 0), static_cast<DWORD>(MAKELONG(5, 5)));
}

TEST_F(Mapping, TextModeIgnoresExtentsButHonoursOrigins) {
    EXPECT_EQ(SetWindowExt(dc, 15, 15), static_cast<DWORD>(MAKELONG(1, 1)));
    SetViewportExt(dc, 30, 30);
    SetViewportOrg(dc, 3, 4);
    EXPECT_EQ(ToDevice(10, 10), (Point{13, 14}));
    // Switching to an anisotropic mapping starts from unit extents.
    EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
    // The 30 × 30 asked for in text mode has not survived the switch; otherwise the point would
    // have moved.
    EXPECT_EQ(ToDevice(10, 10), (Point{13, 14}));
    SetViewportExt(dc, 2, 2);
    EXPECT_EQ(ToDevice(10, 10), (Point{23, 24}));
    EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_ANISOTROPIC);
    EXPECT_EQ(ToDevice(10, 10), (Point{13, 14}));
}

TEST_F(Mapping, BadModesAndZeroExtentsAreRefused) {
    EXPECT_EQ(SetMapMode(dc, 0), 0);
    EXPECT_EQ(SetMapMode(dc, 99), 0);
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    SetMapMode(dc, MM_ANISOTROPIC);
    EXPECT_EQ(SetWindowExt(dc, 0, 15), 0u);
    EXPECT_EQ(SetViewportExt(dc, 15, 0), 0u);
    EXPECT_EQ(ToDevice(7, 7), (Point{7, 7}));
    EXPECT_FALSE(LPtoDP(0x7777, nullptr, 0));
}

TEST_F(Mapping, IsotropicKeepsOneUnitSquare) {
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExt(dc, 100, 100);
    // The two scales asked for are 2 and 0.5; the smaller serves both axes, so 100 units give 50
    // pixels.
    SetViewportExt(dc, 200, 50);   // the x scale shrinks to match y
    EXPECT_EQ(ToDevice(100, 100), (Point{50, 50}));
    // Sizes are compared without sign: 3 against 6 gives 3, and y stays flipped at -300.
    SetViewportExt(dc, 300, -600); // y shrinks, its sign kept
    EXPECT_EQ(ToDevice(100, 100), (Point{300, -300}));
}

TEST_F(Mapping, MetricModesPutYUpwards) {
    SetMapMode(dc, MM_LOENGLISH);   // hundredths of an inch at 96 dots per inch
    EXPECT_EQ(ToDevice(100, 100), (Point{96, -96}));
    SetMapMode(dc, MM_TWIPS);
    // A twip is 1/1440 inch, so 1440 gives 96 pixels; half an inch below the origin is +48, as
    // device y grows downwards.
    EXPECT_EQ(ToDevice(1440, -720), (Point{96, 48}));
}

TEST_F(Mapping, SaveDCKeepsTheMapping) {
    FifteenSquare(30, 30);
    int saved = SaveDC(dc);
    SetMapMode(dc, MM_TEXT);
    EXPECT_EQ(ToDevice(3, 3), (Point{3, 3}));
    RestoreDC(dc, saved);
    EXPECT_EQ(ToDevice(3, 3), (Point{6, 6}));
}

TEST_F(Mapping, DrawingGoesThroughTheMapping) {
    HDC screen = ScreenDC({8, 4});
    SetMapMode(screen, MM_ANISOTROPIC);
    SetWindowExt(screen, 1, 1);
    SetViewportExt(screen, 3, 2);
    // Right and bottom edges are left out of the fill, so 6 × 2 = 12 pixels turn white.
    RECT r{1, 1, 3, 2};   // device (3, 2) - (9, 4), screen (11, 6) - (17, 8)
    FillRect(screen, &r, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(AreaIs({11, 6, 17, 8}, 0xFFFFFF));
    EXPECT_EQ(CountScreen(0xFFFFFF), 12);
    // GetPixel takes logical points too: (1, 1) is screen (11, 6), the first filled pixel, while
    // (0, 1) is screen (8, 6), left of the fill.
    EXPECT_EQ(GetPixel(screen, 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(screen, 0, 1), RGB(0, 0, 0));
}

}  // namespace
