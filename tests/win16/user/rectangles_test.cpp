/*
 * Checks the rectangle arithmetic on plain values, with no window and no fixture. One rule runs
 * through the tables: left and top belong to a rectangle, right and bottom do not, and a rectangle
 * without positive width and height is empty.
 */
#include <gtest/gtest.h>

#include "windows.h"

namespace {

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }

TEST(Rectangles, IntersectionAndUnion) {
    struct Case {
        RECT a, b;
        BOOL meets;
        RECT intersection;
        RECT union_;
    };
    // The last row has a rectangle whose right and bottom lie before its left and top; it counts
    // as empty just like the one of zero size.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},   // edges only touch
        {{0, 0, 10, 10}, {2, 2, 2, 8}, FALSE, {0, 0, 0, 0}, {0, 0, 10, 10}},      // an empty one adds nothing
        {{-5, -5, 0, 0}, {-10, -2, -4, 3}, TRUE, {-5, -2, -4, 0}, {-10, -5, 0, 3}},
        {{3, 3, 3, 3}, {4, 4, 2, 2}, FALSE, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Starts with values that no row expects, so a call that fails to write its result, even
        // an all-zero one, is noticed.
        RECT r{1, 1, 1, 1};
        EXPECT_EQ(IntersectRect(&r, &c.a, &c.b), c.meets);
        EXPECT_TRUE(Same(r, c.intersection));
        EXPECT_EQ(UnionRect(&r, &c.a, &c.b), !IsRectEmpty(&c.union_));
        EXPECT_TRUE(Same(r, c.union_));
    }
}

TEST(Rectangles, PointsOnTheRightAndBottomEdgesLieOutside) {
    RECT r;
    SetRect(&r, 10, 20, 30, 40);
    struct Case {
        SHORT x, y;
        BOOL inside;
    };
    for (Case c : {Case{10, 20, TRUE}, Case{29, 39, TRUE}, Case{30, 25, FALSE}, Case{15, 40, FALSE},
                   Case{9, 25, FALSE}}) {
        EXPECT_EQ(PtInRect(&r, POINT{c.x, c.y}), c.inside) << c.x << "," << c.y;
    }
}

TEST(Rectangles, MovingGrowingCopyingAndEmptying) {
    RECT r;
    SetRect(&r, 10, 20, 30, 40);
    OffsetRect(&r, -5, 5);
    EXPECT_TRUE(Same(r, {5, 25, 25, 45}));
    // Each edge moves outwards by the amount, and inwards if it is negative: 5 - 2, 25 + 3, 25 +
    // 2, 45 - 3.
    InflateRect(&r, 2, -3);
    EXPECT_TRUE(Same(r, {3, 28, 27, 42}));
    RECT copy;
    CopyRect(&copy, &r);
    EXPECT_TRUE(EqualRect(&copy, &r));
    EXPECT_FALSE(IsRectEmpty(&r));
    SetRectEmpty(&r);
    EXPECT_TRUE(IsRectEmpty(&r));
    EXPECT_FALSE(EqualRect(&copy, &r));
    // A null rectangle is accepted: it is empty and holds no point.
    EXPECT_TRUE(IsRectEmpty(nullptr));
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
}

}  // namespace
