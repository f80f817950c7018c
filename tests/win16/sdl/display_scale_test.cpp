/*
 * Checks how the win16 screen finds its size and place on an X display. Three table-driven suites
 * cover the choices behind it: the factor the settings ask for, the monitor that carries the
 * screen, and the factor kept once that monitor's size is known. The single tests after them take
 * the DisplayScale that ScaleFor returns and check its mappings between root, device and win16
 * pixels. The tests share nothing but constant rectangles, so they can run in any order.
 */
#include "win16/backend/native/display_scale.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace win16;
using namespace win16::native;

namespace {

// One row of settings. A null pointer stands for a variable that is not set, which is a different
// input from the empty string; both must fall through to the next setting.
struct FactorCase {
    const char* name;
    const char* platform;   // WIN16_SCALE
    const char* gdk;        // GDK_SCALE
    const char* resources;  // the X resources
    int factor;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure,
// rather than the bytes of the struct.
void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.name; }

class Factor : public ::testing::TestWithParam<FactorCase> {};

// The arguments go in order of precedence, and the first that holds a positive whole number
// decides, even when it is 1: a GDK value of "1" beats a dpi of 192. With no usable setting the
// factor is 1.
TEST_P(Factor, ComesFromTheFirstSettingThatSaysOne) {
    const FactorCase& c = GetParam();
    EXPECT_EQ(RequestedFactor(c.platform, c.gdk, c.resources), c.factor);
}

// A dpi counts in whole multiples of 96, rounded down but never below 1: 144 gives 1, 192.5 gives
// 2, 0 gives 1. The resource name must match from the start of its line to the colon, so
// "Xft.dpis" and "*Xft.dpi" don't count.
INSTANTIATE_TEST_SUITE_P(
    Settings, Factor,
    ::testing::Values(FactorCase{"Nothing", nullptr, nullptr, "", 1},
                      FactorCase{"Dpi96", nullptr, nullptr, "Xft.dpi:\t96\n", 1},
                      FactorCase{"Dpi144RoundsDown", nullptr, nullptr, "Xft.dpi:\t144\n", 1},
                      FactorCase{"Dpi192", nullptr, nullptr, "Xft.dpi:\t192\n", 2},
                      FactorCase{"Dpi288", nullptr, nullptr, "Xft.dpi: 288\n", 3},
                      FactorCase{"DpiFraction", nullptr, nullptr, "Xft.dpi:\t192.5\n", 2},
                      FactorCase{"DpiAmongOthers", nullptr, nullptr,
                                 "Xcursor.size:\t48\nXft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
                      FactorCase{"DpiLastLineUnended", nullptr, nullptr, "Xft.rgba:\trgb\nXft.dpi:\t192", 2},
                      FactorCase{"DpiZero", nullptr, nullptr, "Xft.dpi:\t0\n", 1},
                      FactorCase{"DpiNotANumber", nullptr, nullptr, "Xft.dpi:\thigh\n", 1},
                      FactorCase{"OtherDpiResource", nullptr, nullptr, "Xft.dpis:\t192\n*Xft.dpi:\t192\n", 1},
                      FactorCase{"GdkWinsOverDpi", nullptr, "3", "Xft.dpi:\t192\n", 3},
                      FactorCase{"GdkOneWinsOverDpi", nullptr, "1", "Xft.dpi:\t192\n", 1},
                      FactorCase{"PlatformWinsOverAll", "1", "2", "Xft.dpi:\t288\n", 1},
                      FactorCase{"PlatformAlone", "2", nullptr, "", 2},
                      FactorCase{"PlatformWithSpaces", " 2 ", nullptr, "", 2},
                      FactorCase{"PlatformEmptyPassedOver", "", "2", "", 2},
                      FactorCase{"PlatformZeroPassedOver", "0", "2", "", 2},
                      FactorCase{"PlatformNegativePassedOver", "-2", nullptr, "Xft.dpi:\t192\n", 2},
                      FactorCase{"PlatformFractionPassedOver", "1.5", nullptr, "", 1},
                      FactorCase{"PlatformTrailingTextPassedOver", "2x", "3", "", 3}),
    [](const auto& test) { return std::string(test.param.name); });

// Two monitors side by side, a third below the first.
const IRect kRoot = IRect::FromSize(0, 0, 2048, 1536);
// The three monitors fill three quarters of the root. The lower right quarter, from 1024,768 on,
// belongs to none of them, and the case with the pointer in the gap relies on that.
const IRect kLeft = IRect::FromSize(0, 0, 1024, 768);
const IRect kRight = IRect::FromSize(1024, 0, 1024, 768);
const IRect kBelow = IRect::FromSize(0, 768, 1024, 768);

// The order of the monitors is part of the input, as the first one is the last resort. An empty
// pointer means that its place is not known.
struct MonitorCase {
    const char* name;
    std::vector<MonitorArea> monitors;
    std::optional<IPoint> pointer;
    IRect screen;
};
void PrintTo(const MonitorCase& c, std::ostream* os) { *os << c.name; }

class Monitor : public ::testing::TestWithParam<MonitorCase> {};

// With no monitors at all the whole root is the screen, wherever the pointer is.
TEST_P(Monitor, IsThePrimaryElseThePointersElseTheFirst) {
    const MonitorCase& c = GetParam();
    EXPECT_EQ(ScreenMonitor(c.monitors, c.pointer, kRoot), c.screen);
}

// Monitors are held against the root before one is chosen. The primary at x 4096 lies wholly past
// the root's 2048 and drops out, so the pointer at 1500,10 picks the right monitor. One reaching
// from 1024 to 3024 is cut at 2048, which leaves exactly kRight.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Monitor,
    ::testing::Values(
        MonitorCase{"None", {}, IPoint{5, 5}, kRoot},
        MonitorCase{"One", {{kLeft}}, std::nullopt, kLeft},
        MonitorCase{"PrimarySecond", {{kLeft}, {kRight, true}, {kBelow}}, IPoint{10, 10}, kRight},
        MonitorCase{"PrimaryLast", {{kLeft}, {kRight}, {kBelow, true}}, IPoint{1500, 10}, kBelow},
        MonitorCase{"NoPrimaryPointerOnSecond", {{kLeft}, {kRight}, {kBelow}}, IPoint{1500, 10}, kRight},
        MonitorCase{"NoPrimaryPointerOnThird", {{kLeft}, {kRight}, {kBelow}}, IPoint{10, 1000}, kBelow},
        MonitorCase{"NoPrimaryPointerInTheGap", {{kLeft}, {kRight}, {kBelow}}, IPoint{1500, 1000}, kLeft},
        MonitorCase{"NoPrimaryPointerUnknown", {{kRight}, {kLeft}}, std::nullopt, kRight},
        MonitorCase{"PrimaryOffTheRootPassedOver",
                    {{IRect::FromSize(4096, 0, 800, 600), true}, {kLeft}, {kRight}}, IPoint{1500, 10}, kRight},
        MonitorCase{"ReachingPastTheRootClipped", {{IRect::FromSize(1024, 0, 2000, 768), true}}, std::nullopt,
                    kRight}),
    [](const auto& test) { return std::string(test.param.name); });

struct ScaleCase {
    const char* name;
    IRect monitor;
    int requested;
    // The factor kept, which may be lower than the one requested.
    int factor;
    // The monitor's size divided by the factor, rounded down.
    ISize logical;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class Scale : public ::testing::TestWithParam<ScaleCase> {};

// The device rectangle must stay the whole monitor, even where the scaled screen leaves part of it
// unused.
TEST_P(Scale, KeepsTheScreenAtLeastVgaSized) {
    const ScaleCase& c = GetParam();
    DisplayScale scale = ScaleFor(c.monitor, c.requested);
    EXPECT_EQ(scale.factor, c.factor);
    EXPECT_EQ(scale.Logical(), c.logical);
    EXPECT_EQ(scale.device, c.monitor);
}

// The factor falls until at least 640 by 480 is left: 2160 / 5 is 432, too low, so 5 becomes 4 and
// the height 540. At 1921 by 1081 a factor of 2 leaves one device column and row over. In the last
// case 20 would still leave 819 by 819, so there the cap alone decides.
INSTANTIATE_TEST_SUITE_P(
    Monitors, Scale,
    ::testing::Values(ScaleCase{"UhdAtOne", IRect::FromSize(0, 0, 3840, 2160), 1, 1, {3840, 2160}},
                      ScaleCase{"UhdAtTwo", IRect::FromSize(0, 0, 3840, 2160), 2, 2, {1920, 1080}},
                      ScaleCase{"UhdAtFour", IRect::FromSize(0, 0, 3840, 2160), 4, 4, {960, 540}},
                      ScaleCase{"UhdAtFiveLowered", IRect::FromSize(0, 0, 3840, 2160), 5, 4, {960, 540}},
                      ScaleCase{"OddSizeLeavesAnEdge", IRect::FromSize(1024, 0, 1921, 1081), 2, 2, {960, 540}},
                      ScaleCase{"XgaAtTwoLowered", IRect::FromSize(0, 0, 1024, 768), 2, 1, {1024, 768}},
                      ScaleCase{"HugeCapped", IRect::FromSize(0, 0, 16384, 16384), 20, kLargestFactor,
                                {16384 / kLargestFactor, 16384 / kLargestFactor}}),
    [](const auto& test) { return std::string(test.param.name); });

// The win16 screen on the right monitor at 2: places on the root map to the
// win16 pixel they fall in, also on the other monitor, and back to its top
// left device pixel.
TEST(DisplayScaleMapping, RootPlacesFallInTheirWin16Pixel) {
    const DisplayScale scale = ScaleFor(IRect::FromSize(1920, 0, 1920, 1080), 2);
    // Left of the screen the division must round down, not towards zero as C++ does: 1919 is -1
    // from the origin and belongs to pixel -1, and 1917 is -3 from it and belongs to -2. Rounding
    // towards zero would make pixel 0 twice as wide as the others.
    struct Case {
        IPoint onRoot, logical;
    } cases[] = {
        {{1920, 0}, {0, 0}},     {{1921, 1}, {0, 0}},       {{1922, 3}, {1, 1}},
        {{3839, 1079}, {959, 539}},
        {{1919, 0}, {-1, 0}},    // the other monitor, just left of the screen
        {{0, 500}, {-960, 250}}, {{1918, 0}, {-1, 0}}, {{1917, 0}, {-2, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scale.ToLogical(c.onRoot), c.logical) << c.onRoot.x << "," << c.onRoot.y;
        const IPoint back = scale.ToRoot(c.logical);
        EXPECT_EQ(scale.ToLogical(back), c.logical) << "mapped forward lands in the same pixel";
        // The place mapped back is the left edge of a pixel two device pixels wide, so it is at
        // most one to the left of where the pointer was: 1921 gives pixel 0, which goes back to
        // 1920.
        EXPECT_LE(back.x, c.onRoot.x);
        EXPECT_GT(back.x + 2, c.onRoot.x);
    }
    // ToDevice only multiplies by the factor and leaves out the monitor's origin.
    EXPECT_EQ(scale.ToDevice(IRect{10, 20, 30, 45}), (IRect{20, 40, 60, 90}));
    // FromRoot does the opposite: it takes off the origin and keeps device pixels, so the size is
    // unchanged at a factor of 2.
    EXPECT_EQ(scale.FromRoot(IRect::FromSize(0, 0, 1920, 1080)), IRect::FromSize(-1920, 0, 1920, 1080));
}

// The saver's windows still cover the whole root, seen from the win16
// screen's origin: the primary's window is the screen, the other lies left
// of it, and the root beyond the monitors is covered too.
TEST(DisplayScaleMapping, TheCoverIsSeenFromTheScreensOrigin) {
    const DisplayScale scale = ScaleFor(kRight, 1);
    // 232 rows higher than the monitors, so there is a band that neither of them covers.
    const IRect root = IRect::FromSize(0, 0, 2048, 1000);
    std::vector<IRect> cover = CoverSeenFrom(scale, root, {kLeft, kRight});
    // Looked up rather than compared by index, so the order of the cover is left open.
    EXPECT_NE(std::find(cover.begin(), cover.end(), IRect::FromSize(0, 0, 1024, 768)), cover.end());
    EXPECT_NE(std::find(cover.begin(), cover.end(), IRect::FromSize(-1024, 0, 1024, 768)), cover.end());
    // The two monitors make 1572864 pixels and the band 2048 * 232 = 475136, together the 2048000
    // of the root.
    long area = 0;
    for (const IRect& r : cover) area += long(r.Width()) * r.Height();
    EXPECT_EQ(area, 2048L * 1000) << "the band below the monitors";
}

// The saver brings the pointer on another monitor onto its screen: a move
// wraps round it, so that no move there is lost at an edge; a click stays
// at the nearest edge.
TEST(DisplayScaleMapping, PlacesOffTheScreenAreBroughtOntoIt) {
    const DisplayScale scale = ScaleFor(IRect::FromSize(1024, 0, 1024, 768), 1);
    // Wrapping takes the place modulo the screen's size, with a result that is never negative:
    // -724 + 1024 is 300, and 3000 - 2 * 1024 is 952. Clamping stops at 0 and at 1023 or 767. The
    // rows for -724 and -723 differ by one pixel when wrapped but fall together when clamped.
    struct Case {
        IPoint logical, wrapped, clamped;
    } cases[] = {
        {{5, 6}, {5, 6}, {5, 6}},
        {{-724, 300}, {300, 300}, {0, 300}},
        {{-723, 300}, {301, 300}, {0, 300}},
        {{-1, -1}, {1023, 767}, {0, 0}},
        {{1024, 768}, {0, 0}, {1023, 767}},
        {{3000, 2000}, {952, 464}, {1023, 767}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scale.OntoScreen(c.logical, true), c.wrapped) << c.logical.x << "," << c.logical.y;
        EXPECT_EQ(scale.OntoScreen(c.logical, false), c.clamped) << c.logical.x << "," << c.logical.y;
    }
}

// The movement rule counts win16 pixels: at 2, six device pixels of the
// pointer are three of the screen, and two device pixels are one at most.
TEST(DisplayScaleMapping, PointerMovesShrinkByTheFactor) {
    const DisplayScale scale = ScaleFor(IRect::FromSize(0, 0, 3840, 2160), 2);
    // Both places are mapped first and subtracted afterwards, so what counts is the pixel edges
    // crossed, not the distance halved. The two axes are added: 1000,500 to 1004,502 is 500,250 to
    // 502,251, which makes 3.
    auto moved = [&](IPoint from, IPoint to) {
        IPoint a = scale.ToLogical(from), b = scale.ToLogical(to);
        return std::abs(b.x - a.x) + std::abs(b.y - a.y);
    };
    EXPECT_EQ(moved({1000, 500}, {1006, 500}), 3);
    EXPECT_EQ(moved({1000, 500}, {1004, 502}), 3);
    EXPECT_EQ(moved({1000, 500}, {1002, 500}), 1);
    EXPECT_EQ(moved({1000, 500}, {1001, 501}), 0);
    EXPECT_EQ(moved({1001, 501}, {1002, 502}), 2) << "a pixel's edge crossed counts as the whole pixel";
}

}  // namespace
