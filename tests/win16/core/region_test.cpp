/*
 * Checks regions kept as lists of rectangles, by total area, bounds and whether the pieces
 * overlap.
 */
#include <gtest/gtest.h>

#include "win16/geometry.h"

namespace {

using win16::IRect;
using win16::Region;

// Sums the rectangles one by one, so it equals the pixels covered only if none overlap; Disjoint()
// checks that.
int Area(const Region& r) {
    int a = 0;
    for (const IRect& x : r.Rects()) a += x.Width() * x.Height();
    return a;
}

bool Disjoint(const Region& r) {
    const auto& rects = r.Rects();
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            if (!rects[i].Intersect(rects[j]).Empty()) return false;
    return true;
}

TEST(Region, AddingOverlapsCountsEveryPixelOnce) {
    Region r(IRect{0, 0, 10, 10});
    r.Add({5, 5, 15, 15});
    r.Add({0, 0, 3, 3});   // inside already
    r.Add({20, 20, 20, 30});   // empty
    // The two squares share 5 to 10 in both directions, 25 pixels that must count once.
    EXPECT_EQ(Area(r), 100 + 100 - 25);
    EXPECT_TRUE(Disjoint(r));
    EXPECT_EQ(r.Bounds(), (IRect{0, 0, 15, 15}));
}

TEST(Region, SubtractingCutsHolesAndCanEmpty) {
    Region r(IRect{0, 0, 10, 10});
    r.Subtract({3, 3, 6, 6});
    EXPECT_EQ(Area(r), 91);
    EXPECT_TRUE(Disjoint(r));
    for (const IRect& x : r.Rects()) EXPECT_TRUE(x.Intersect({3, 3, 6, 6}).Empty());
    r.Subtract({-5, -5, 20, 20});
    EXPECT_TRUE(r.Empty());
}

TEST(Region, IntersectingAndOffsetting) {
    Region r(IRect{0, 0, 10, 10});
    r.Add({20, 0, 30, 10});
    r.Intersect({5, 5, 25, 25});
    // The first square keeps 5 to 10 across, the second 20 to 25, and both 5 to 10 down.
    EXPECT_EQ(Area(r), 25 + 25);
    r.Offset(100, 10);
    EXPECT_EQ(r.Bounds(), (IRect{105, 15, 125, 20}));
}

}  // namespace
