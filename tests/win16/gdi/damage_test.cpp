// The damage list: what the screen reports as changed since it was last
// presented.
#include <gtest/gtest.h>

#include <vector>

#include "win16/gdi/damage.h"

namespace {

using win16::IRect;
using win16::gdi::DamageList;
using Rects = std::vector<IRect>;

TEST(Damage, RectanglesAreClippedToTheScreen) {
    DamageList d(IRect{0, 0, 100, 50});
    d.Add({-10, -10, 5, 5});
    d.Add({200, 0, 300, 10});   // wholly off the screen
    d.Add({10, 10, 10, 20});    // empty
    EXPECT_EQ(d.Take(), (Rects{{0, 0, 5, 5}}));
    EXPECT_TRUE(d.Take().empty());
}

TEST(Damage, StripsSideBySideAndRectanglesInsideOthersMerge) {
    DamageList d(IRect{0, 0, 100, 100});
    d.Add({0, 0, 10, 10});
    d.Add({10, 0, 20, 10});   // shares the edge x = 10
    d.Add({0, 10, 20, 30});   // shares the edge y = 10 with both
    d.Add({5, 5, 8, 8});      // inside
    EXPECT_EQ(d.Take(), (Rects{{0, 0, 20, 30}}));
}

TEST(Damage, MergingCanChainThroughANewRectangle) {
    DamageList d(IRect{0, 0, 100, 100});
    d.Add({0, 0, 10, 10});
    d.Add({20, 0, 30, 10});
    d.Add({10, 0, 20, 10});   // fills the gap: all three are one strip
    EXPECT_EQ(d.Take(), (Rects{{0, 0, 30, 10}}));
}

TEST(Damage, ARingStaysInPiecesSoItsMiddleIsNotReported) {
    DamageList d(IRect{0, 0, 100, 100});
    d.Add({0, 0, 40, 10});
    d.Add({0, 20, 40, 30});
    d.Add({0, 10, 20, 20});
    d.Add({30, 10, 40, 20});
    Rects taken = d.Take();
    EXPECT_EQ(taken.size(), 4u);
    for (const auto& r : taken) EXPECT_TRUE(r.Intersect({20, 10, 30, 20}).Empty());
}

TEST(Damage, CornersThatOnlyTouchStayApart) {
    DamageList d(IRect{0, 0, 100, 100});
    d.Add({0, 0, 10, 10});
    d.Add({10, 10, 20, 20});
    EXPECT_EQ(d.Take().size(), 2u);
}

TEST(Damage, AFullScreenRectangleSwallowsEverything) {
    DamageList d(IRect{0, 0, 100, 100});
    d.Add({1, 1, 3, 3});
    d.Add({50, 50, 60, 60});
    d.Add({90, 0, 95, 5});
    d.Add({0, 0, 100, 100});
    EXPECT_EQ(d.Take(), (Rects{{0, 0, 100, 100}}));
}

TEST(Damage, TooManyPiecesCollapseToTheirBounds) {
    DamageList d(IRect{0, 0, 1000, 1000});
    for (int i = 0; i < 40; ++i) d.Add(IRect::FromSize(i * 20, i * 10, 2, 2));
    Rects taken = d.Take();
    ASSERT_LE(taken.size(), 32u);
    // Whatever the list became, every piece is still covered.
    for (int i = 0; i < 40; ++i) {
        bool covered = false;
        for (const auto& r : taken) covered = covered || r.Contains({i * 20, i * 10});
        EXPECT_TRUE(covered) << i;
    }
}

}  // namespace
