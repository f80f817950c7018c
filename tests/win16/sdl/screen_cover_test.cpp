/*
 * Checks how ScreenCover divides a screen into native windows, given the monitors' rectangles.
 * Each case gives a screen, its monitors and the expected number of windows, and one parameterised
 * test applies the same geometric checks to them all.
 */
#include "win16/backend/native/screen_cover.h"

#include <gtest/gtest.h>

using namespace win16;
using namespace win16::native;

namespace {

struct CoverCase {
    // Also the suffix of the generated test's name, so it must be unique and hold no spaces or
    // punctuation.
    const char* name;
    IRect screen;
    std::vector<IRect> monitors;
    size_t windows;   // how many native windows it takes
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class Cover : public ::testing::TestWithParam<CoverCase> {};

// Every pixel of the screen lies in some window, no window reaches past
// the screen or past the longest side, and each monitor's window is its own.
TEST_P(Cover, CoversEveryPixelWithinTheLimits) {
    const CoverCase& c = GetParam();
    std::vector<IRect> cover = ScreenCover(c.screen, c.monitors);
    EXPECT_EQ(cover.size(), c.windows);
    long area = 0;
    for (const IRect& r : cover) {
        EXPECT_FALSE(r.Empty());
        // Clipping leaves a rectangle unchanged exactly when it already lies inside the screen.
        EXPECT_EQ(r.Intersect(c.screen), r) << "within the screen";
        EXPECT_LE(r.Width(), kLongestWindowSide);
        EXPECT_LE(r.Height(), kLongestWindowSide);
        area += long(r.Width()) * r.Height();
    }
    // Sampled on a grid finer than any edge in the cases.
    for (int y = c.screen.top; y < c.screen.bottom; y += 7)
        for (int x = c.screen.left; x < c.screen.right; x += 7) {
            bool in = false;
            for (const IRect& r : cover) in = in || r.Contains({x, y});
            ASSERT_TRUE(in) << x << "," << y;
        }
    EXPECT_GE(area, long(c.screen.Width()) * c.screen.Height());
    for (const IRect& m : c.monitors) {
        IRect shown = m.Intersect(c.screen);
        // A monitor off the screen has no window to find, and one wider than the limit has to be
        // split, so neither can match a single window.
        if (shown.Empty() || shown.Width() > kLongestWindowSide) continue;
        bool own = false;
        for (const IRect& r : cover) own = own || r == shown;
        bool clone = false;
        // Comparing addresses picks out monitors earlier in the same vector, so a later duplicate
        // may share the earlier one's window.
        for (const IRect& other : c.monitors) clone = clone || (&other < &m && other.Intersect(c.screen) == shown);
        EXPECT_TRUE(own || clone) << "each monitor is a window of its own";
    }
}

// The counts follow from the uncovered areas. With unequal heights, the 1024-high monitor leaves a
// strip 1280 by 56 beneath it, a third window. In the last case two monitors leave a 100 by 100
// gap between them and a 300 by 200 band below, which makes four.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Cover,
    ::testing::Values(
        CoverCase{"OneMonitor", {0, 0, 1024, 768}, {{0, 0, 1024, 768}}, 1},
        CoverCase{"NoMonitorsKnown", {0, 0, 1024, 768}, {}, 1},
        CoverCase{"FramebufferGrownPastItsMonitor", {0, 0, 2560, 1440}, {{0, 0, 1024, 768}}, 3},
        CoverCase{"TwoMonitorsOfUnequalHeight", {0, 0, 3200, 1080}, {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}}, 3},
        CoverCase{"TwoMonitorsSideBySide", {0, 0, 3840, 1080}, {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}, 2},
        CoverCase{"ClonedMonitors", {0, 0, 1920, 1080}, {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}, 1},
        CoverCase{"AMonitorReachingPastTheScreen", {0, 0, 1024, 768}, {{512, 0, 2048, 768}}, 2},
        CoverCase{"WiderThanOneWindow", {0, 0, 17000, 400}, {{0, 0, 17000, 400}}, 2},
        CoverCase{"ARowOfGapsJoined", {0, 0, 300, 300}, {{0, 0, 100, 100}, {200, 0, 300, 100}}, 4}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
