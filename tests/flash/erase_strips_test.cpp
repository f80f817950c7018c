// Where the two erase strips go for every kind of move of position 1.
#include <gtest/gtest.h>

#include <ostream>

#include "flash/flash.h"

// Found by argument-dependent lookup: RECT lives in the global namespace.
static std::ostream& operator<<(std::ostream& os, const RECT& r) {
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

constexpr SHORT kFrame = 148;

struct StripCase {
    const char* name;
    SHORT ox, oy, nx, ny;
    RECT first, second;
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool Intersects(const RECT& a, const RECT& b) {
    return !Empty(a) && !Empty(b) && a.left < b.right && b.left < a.right && a.top < b.bottom &&
           b.top < a.bottom;
}

TEST(EraseStrips, EachKindOfMoveGivesItsRectangles) {
    const StripCase cases[] = {
        // right and down: the columns left behind, then the rows above the new image
        {"right-down", 10, 20, 30, 50, {10, 20, 30, 168}, {10, 20, 158, 50}},
        // right and up: the rows below the new image
        {"right-up", 10, 80, 30, 50, {10, 80, 30, 228}, {10, 198, 158, 228}},
        // left and down: the first strip ends at the previous x plus the frame width;
        // the second lies right of the new image
        {"left-down", 100, 40, 50, 60, {198, 40, 248, 188}, {198, 40, 346, 60}},
        // left and up
        {"left-up", 100, 100, 50, 60, {198, 100, 248, 248}, {198, 208, 346, 248}},
        // same x, lower: nothing for the first strip, the second above the new image
        {"same-x-down", 40, 10, 40, 30, {40, 10, 40, 158}, {40, 10, 188, 30}},
        // same x, higher: the second below the new image
        {"same-x-up", 40, 30, 40, 10, {40, 30, 40, 178}, {40, 158, 188, 178}},
        // no move at all: both empty
        {"no-move", 60, 70, 60, 70, {60, 70, 60, 218}, {60, 218, 208, 218}},
        // a move further than a frame: the whole old image as the first strip
        {"far-right", 0, 0, 300, 0, {0, 0, 300, 148}, {0, 148, 148, 148}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RECT first{-1, -1, -1, -1};
        RECT second{-1, -1, -1, -1};
        EraseStripRects(c.ox, c.oy, c.nx, c.ny, kFrame, kFrame, &first, &second);
        EXPECT_TRUE(SameRect(first, c.first)) << first;
        EXPECT_TRUE(SameRect(second, c.second)) << second;
    }
}

TEST(EraseStrips, NoMoveAndSameRowGiveEmptyStrips) {
    RECT first;
    RECT second;
    EraseStripRects(41, 153, 41, 153, kFrame, kFrame, &first, &second);
    EXPECT_TRUE(Empty(first));
    EXPECT_TRUE(Empty(second));
    EraseStripRects(41, 153, 90, 153, kFrame, kFrame, &first, &second);
    EXPECT_FALSE(Empty(first));
    EXPECT_TRUE(Empty(second));
}

TEST(EraseStrips, NeitherStripEverReachesTheNewImage) {
    // Every combination of previous and new position 1 on a 640 x 480 client.
    const SHORT xLimit = 640 - kFrame;
    const SHORT yLimit = 480 - kFrame;
    int checked = 0;
    for (SHORT ox = 0; ox <= xLimit; ox += 41)
        for (SHORT oy = 0; oy <= yLimit; oy += 37)
            for (SHORT nx = 0; nx <= xLimit; nx += 41)
                for (SHORT ny = 0; ny <= yLimit; ny += 37) {
                    RECT first;
                    RECT second;
                    EraseStripRects(ox, oy, nx, ny, kFrame, kFrame, &first, &second);
                    const RECT image{nx, ny, SHORT(nx + kFrame), SHORT(ny + kFrame)};
                    ASSERT_FALSE(Intersects(first, image))
                        << "old (" << ox << ", " << oy << ") new (" << nx << ", " << ny << ") " << first;
                    ASSERT_FALSE(Intersects(second, image))
                        << "old (" << ox << ", " << oy << ") new (" << nx << ", " << ny << ") " << second;
                    ++checked;
                }
    EXPECT_GT(checked, 10000);
}

}  // namespace
