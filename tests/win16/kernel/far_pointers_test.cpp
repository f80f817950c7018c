/*
 * Checks the mapping of host pointers to 32-bit segmented values and back. MapLS hands out a value
 * with a selector in the high word and offset 0 in the low word, and MapSL finds the pointer by
 * selector and adds the offset. The mappings stay until unmapped, so each test releases its own
 * and ends by checking that none is live.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "win16/kernel/kernel.h"
#include "windows.h"

namespace {

TEST(FarPointers, RoundTripThroughASegmentedValueWithItsOffset) {
    char text[64] = "WM_SETTEXT travels as a far pointer";
    MSG msg{};
    SEGPTR textPtr = MapLS(text);
    SEGPTR msgPtr = MapLS(&msg);
    ASSERT_NE(textPtr, 0u);
    ASSERT_NE(msgPtr, 0u);
    EXPECT_NE(HIWORD(textPtr), HIWORD(msgPtr)) << "a selector of its own for each";
    EXPECT_EQ(LOWORD(textPtr), 0) << "offset 0";
    EXPECT_EQ(MapSL(textPtr), text);
    EXPECT_EQ(MapSL(msgPtr), &msg);
    EXPECT_EQ(MapSL(textPtr + 11), text + 11) << "the offset is added";
    EXPECT_STREQ(static_cast<char*>(MapSL(textPtr + 11)), "travels as a far pointer");
    EXPECT_EQ(win16::kernel::LiveFarPointers(), 2);
    UnMapLS(textPtr);
    UnMapLS(msgPtr);
    EXPECT_EQ(win16::kernel::LiveFarPointers(), 0);
}

TEST(FarPointers, NullAndValuesThatAreNoSegmentedPointerMapToNull) {
    EXPECT_EQ(MapLS(nullptr), 0u);
    EXPECT_EQ(MapSL(0), nullptr);
    int x = 0;
    SEGPTR p = MapLS(&x);
    // Adding 0x10000 raises the selector by one and leaves the offset alone.
    EXPECT_EQ(MapSL(p + 0x00010000u), nullptr) << "a neighbouring selector that is not mapped";
    EXPECT_EQ(MapSL(MAKELONG(100, 200)), nullptr) << "a pair of small integers in an lParam";
    UnMapLS(p);
    EXPECT_EQ(MapSL(p), nullptr) << "unmapped";
    UnMapLS(p);   // twice: harmless
    UnMapLS(0);
    EXPECT_EQ(win16::kernel::LiveFarPointers(), 0);
}

TEST(FarPointers, SelectorsAreReusedAfterUnmappingAndRunOutCleanly) {
    // More cells than selectors, so the loop below ends on a failed mapping and not for want of
    // cells: 2^13 less one is 8191.
    std::vector<int> cells(9000);
    std::vector<SEGPTR> mapped;
    for (int& cell : cells) {
        SEGPTR p = MapLS(&cell);
        if (!p) break;
        mapped.push_back(p);
    }
    // 13 bits of selector index, less the null one.
    ASSERT_EQ(mapped.size(), 8191u);
    EXPECT_EQ(MapLS(&cells.back()), 0u) << "no selector left";
    std::set<SEGPTR> distinct(mapped.begin(), mapped.end());
    EXPECT_EQ(distinct.size(), mapped.size());
    for (size_t i = 0; i < mapped.size(); ++i) ASSERT_EQ(MapSL(mapped[i]), &cells[i]);

    // With the table full, this is the only selector free, so the next mapping has to get it.
    UnMapLS(mapped[4000]);
    SEGPTR again = MapLS(&cells.back());
    EXPECT_EQ(again, mapped[4000]) << "the freed selector serves again";
    EXPECT_EQ(MapSL(again), &cells.back());
    for (SEGPTR p : mapped) UnMapLS(p);
    EXPECT_EQ(win16::kernel::LiveFarPointers(), 0);
}

}  // namespace
