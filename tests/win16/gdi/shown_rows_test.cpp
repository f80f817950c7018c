// The rows kept as the last present showed them.
#include <gtest/gtest.h>

#include <vector>

#include "win16/gdi/shown_rows.h"

namespace {

using win16::core::Run;
using win16::gdi::ShownRows;
using Runs = std::vector<Run>;

TEST(ShownRows, KeepsTheBlocksOfARowAsTheyWereBeforeTheirFirstWrite) {
    ShownRows rows;
    rows.Reset({256, 3});
    std::vector<uint8_t> row(256, 1);
    Runs kept;
    rows.Writing(0, 0, 10, row.data());
    EXPECT_EQ(rows.Shown(0, kept), nullptr) << "before any present, what the display shows is not known";
    rows.Presented();
    EXPECT_EQ(rows.Shown(1, kept), nullptr) << "not written";
    rows.Writing(1, 70, 72, row.data());
    row[70] = 9;
    rows.Writing(1, 70, 140, row.data());   // the block kept stays as it was
    const uint8_t* shown = rows.Shown(1, kept);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(kept, (Runs{{64, 192}}));
    EXPECT_EQ(shown[70], 1);
    rows.Writing(1, 250, 256, row.data());
    rows.Shown(1, kept);
    EXPECT_EQ(kept, (Runs{{64, 256}})) << "neighbouring blocks kept are one stretch";
    EXPECT_EQ(rows.Shown(-1, kept), nullptr);
    EXPECT_EQ(rows.Shown(3, kept), nullptr);
    rows.Writing(7, 0, 5, row.data());   // off the screen: ignored
    rows.Presented();
    EXPECT_EQ(rows.Shown(1, kept), nullptr) << "a present forgets what it showed";
}

// A row wider than 64 blocks of 64 takes wider blocks; every pixel of the
// blocks kept is as it was, the last, shorter block too.
TEST(ShownRows, AWideRowKeepsEveryPixelOfItsBlocks) {
    const int width = 5000;
    ShownRows rows;
    rows.Reset({width, 1});
    rows.Presented();
    std::vector<uint8_t> row(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) row[size_t(x)] = uint8_t(x % 251);
    const std::vector<uint8_t> before = row;
    Runs kept;
    rows.Writing(0, 300, 400, row.data());
    for (int x = 300; x < 400; ++x) row[size_t(x)] = 0;
    rows.Writing(0, 4990, 5000, row.data());
    rows.Writing(0, 200, 4995, row.data());   // joins them; what 300-400 held stays as kept
    for (int x = 200; x < width; ++x) row[size_t(x)] = 0;
    const uint8_t* shown = rows.Shown(0, kept);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_LE(kept[0].left, 200);
    EXPECT_EQ(kept[0].right, width);
    for (int x = kept[0].left; x < kept[0].right; ++x) ASSERT_EQ(shown[x], before[size_t(x)]) << "pixel " << x;
}

TEST(ShownRows, PastItsRoomRowsAreNotKept) {
    const int width = static_cast<int>(ShownRows::kMaxBytes / 2);
    ShownRows rows;
    rows.Reset({width, 3});
    rows.Presented();
    std::vector<uint8_t> row(size_t(width), 5);
    Runs kept;
    for (int y = 0; y < 3; ++y) rows.Writing(y, 0, 1, row.data());
    EXPECT_NE(rows.Shown(0, kept), nullptr);
    EXPECT_NE(rows.Shown(1, kept), nullptr);
    EXPECT_EQ(rows.Shown(2, kept), nullptr) << "its damage stays as drawn";
    rows.Presented();
    rows.Writing(2, 0, 1, row.data());
    EXPECT_NE(rows.Shown(2, kept), nullptr) << "the room is there again after a present";
}

}  // namespace
