// The damage list: what the screen reports as changed since it was last
// presented, as per-row runs that come out as rectangles.
#include <gtest/gtest.h>

#include <vector>

#include "rect_printer.h"
#include "win16/gdi/screen/damage.h"

namespace {

using win16::IRect;
using win16::core::kJoinGap;
using win16::gdi::DamageList;
using Rects = std::vector<IRect>;

// Rectangles and runs are half-open, so this screen has rows 0 to 49 and columns 0 to 99. Two
// additions leave something: the first rectangle keeps {0, 0, 5, 5}, and the run from 95 to 120 on
// row 20 stops at 100. Take empties the list as it reports it.
TEST(Damage, RectanglesAndRunsAreClippedToTheScreen) {
    DamageList d(IRect{0, 0, 100, 50});
    d.Add({-10, -10, 5, 5});
    d.Add({200, 0, 300, 10});   // wholly off the screen
    d.Add({10, 10, 10, 20});    // empty
    d.AddRun(-1, 0, 10);
    d.AddRun(50, 0, 10);
    d.AddRun(20, 95, 120);
    EXPECT_EQ(d.Take(), (Rects{{0, 0, 5, 5}, {95, 20, 100, 21}}));
    EXPECT_TRUE(d.Take().empty());
    EXPECT_TRUE(d.Empty());
}

TEST(Damage, RunsOfARowCloserThanTheGapJoinAndFartherOnesStayApart) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> runs;   // added to row 3 in this order
        Rects expected;
    };
    // A run ending at 20 and one starting at 20 + kJoinGap - 1 are one pixel short of the limit
    // and join; a pixel farther apart they stay separate. The fixed end at 40 needs kJoinGap below
    // 20, or the second run would be empty.
    const Case cases[] = {
        {"gap under the limit", {{10, 20}, {20 + kJoinGap - 1, 40}}, {{10, 3, 40, 4}}},
        {"gap of the limit", {{10, 20}, {20 + kJoinGap, 40}}, {{10, 3, 20, 4}, {20 + kJoinGap, 3, 40, 4}}},
        {"added right to left", {{60, 70}, {10, 20}}, {{10, 3, 20, 4}, {60, 3, 70, 4}}},
        {"a run bridging two", {{10, 20}, {40, 50}, {18, 42}}, {{10, 3, 50, 4}}},
        {"inside another", {{10, 50}, {20, 30}}, {{10, 3, 50, 4}}},
        {"overlapping on the left", {{30, 50}, {25, 35}}, {{25, 3, 50, 4}}},
        {"single pixels of a steep line", {{5, 6}, {5, 6}, {80, 81}}, {{5, 3, 6, 4}, {80, 3, 81, 4}}},
    };
    for (const Case& c : cases) {
        DamageList d(IRect{0, 0, 100, 10});
        for (auto [l, r] : c.runs) d.AddRun(3, l, r);
        EXPECT_EQ(d.Take(), c.expected) << c.what;
    }
}

TEST(Damage, SuccessiveRowsWithTheSameRunAreOneRectangle) {
    DamageList d(IRect{0, 0, 100, 100});
    for (int y = 10; y < 20; ++y) d.AddRun(y, 5, 15);
    d.AddRun(20, 5, 16);   // a different run starts a rectangle of its own
    d.AddRun(22, 5, 16);   // a row between ends it
    EXPECT_EQ(d.Take(), (Rects{{5, 10, 15, 20}, {5, 20, 16, 21}, {5, 22, 16, 23}}));
}

// The hole is 16 pixels wide, so its sides stay apart only while kJoinGap is at most 16. Pieces
// come out top down, then left to right: the bottom band, added second, is last.
TEST(Damage, ARingStaysInPiecesAroundItsUntouchedMiddle) {
    DamageList d(IRect{0, 0, 100, 100});
    d.Add({0, 0, 40, 10});
    d.Add({0, 20, 40, 30});
    d.Add({0, 10, 12, 20});
    d.Add({28, 10, 40, 20});
    EXPECT_EQ(d.Take(), (Rects{{0, 0, 40, 10}, {0, 10, 12, 20}, {28, 10, 40, 20}, {0, 20, 40, 30}}));
}

TEST(Damage, AFullScreenRectangleSwallowsEverything) {
    DamageList d(IRect{0, 0, 100, 100});
    d.Add({1, 1, 3, 3});
    d.Add({50, 50, 60, 60});
    d.Add({90, 0, 95, 5});
    d.Add({0, 0, 100, 100});
    EXPECT_EQ(d.Take(), (Rects{{0, 0, 100, 100}}));
}

// Many scattered pieces stay exact, and whatever they make never overlaps.
TEST(Damage, ManyPiecesStayExactAndApart) {
    DamageList d(IRect{0, 0, 1000, 1000});
    // Positions reach at most 989 and sizes 9 by 5, so nothing is clipped by the screen.
    for (int i = 0; i < 400; ++i) d.Add(IRect::FromSize((i * 37) % 990, (i * 53) % 990, 1 + i % 9, 1 + i % 5));
    Rects taken = d.Take();
    std::vector<uint8_t> covered(1000 * 1000, 0);
    // The post-increment fails on the second visit to a pixel, which proves that no two rectangles
    // overlap.
    for (const IRect& r : taken)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) ASSERT_EQ(covered[size_t(y) * 1000 + x]++, 0) << x << "," << y;
    // Must repeat the formula above exactly, as it checks that each added piece was reported.
    for (int i = 0; i < 400; ++i) {
        IRect piece = IRect::FromSize((i * 37) % 990, (i * 53) % 990, 1 + i % 9, 1 + i % 5);
        for (int y = piece.top; y < piece.bottom; ++y)
            for (int x = piece.left; x < piece.right; ++x) ASSERT_TRUE(covered[size_t(y) * 1000 + x]) << i;
    }
}

}  // namespace
