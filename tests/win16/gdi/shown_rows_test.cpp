// The rows kept as the last present showed them.
#include <gtest/gtest.h>

#include <vector>

#include "win16/gdi/screen/shown_rows.h"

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
    EXPECT_FALSE(rows.Shown(0, kept)) << "before any present, what the display shows is not known";
    rows.Presented();
    EXPECT_FALSE(rows.Shown(1, kept)) << "not written";
    rows.Writing(1, 70, 72, row.data());
    row[70] = 9;
    rows.Writing(1, 70, 140, row.data());   // the block kept stays as it was
    auto shown = rows.Shown(1, kept);
    ASSERT_TRUE(shown);
    EXPECT_EQ(kept, (Runs{{64, 192}}));
    EXPECT_EQ(*shown.From(70), 1);
    rows.Writing(1, 250, 256, row.data());
    rows.Shown(1, kept);
    EXPECT_EQ(kept, (Runs{{64, 256}})) << "neighbouring blocks kept are one stretch";
    EXPECT_FALSE(rows.Shown(-1, kept));
    EXPECT_FALSE(rows.Shown(3, kept));
    rows.Writing(7, 0, 5, row.data());   // off the screen: ignored
    rows.Presented();
    EXPECT_FALSE(rows.Shown(1, kept)) << "a present forgets what it showed";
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
    auto shown = rows.Shown(0, kept);
    ASSERT_TRUE(shown);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_LE(kept[0].left, 200);
    EXPECT_EQ(kept[0].right, width);
    for (int x = kept[0].left; x < kept[0].right; ++x) ASSERT_EQ(*shown.From(x), before[size_t(x)]) << "pixel " << x;
}

TEST(ShownRows, PastItsRoomRowsAreNotKept) {
    const int width = static_cast<int>(ShownRows::kMaxBytes / 2);
    ShownRows rows;
    rows.Reset({width, 3});
    rows.Presented();
    std::vector<uint8_t> row(size_t(width), 5);
    Runs kept;
    for (int y = 0; y < 3; ++y) rows.Writing(y, 0, width, row.data());
    EXPECT_TRUE(rows.Shown(0, kept));
    EXPECT_TRUE(rows.Shown(1, kept));
    EXPECT_FALSE(rows.Shown(2, kept)) << "its damage stays as drawn";
    rows.Presented();
    rows.Writing(2, 0, width, row.data());
    EXPECT_TRUE(rows.Shown(2, kept)) << "the room is there again after a present";
}

// Only the blocks written take room: a tick's many short stretches all fit,
// however tall and wide the screen.
TEST(ShownRows, RoomIsTakenByTheBlocksWrittenNotByWholeRows) {
    const int width = 4096, height = 2048;   // 8 MiB of rows, four times the room
    ShownRows rows;
    rows.Reset({width, height});
    rows.Presented();
    std::vector<uint8_t> row(size_t(width), 3);
    Runs kept;
    for (int y = 0; y < height; ++y) rows.Writing(y, 1000, 1148, row.data());
    for (int y = 0; y < height; y += 97) {
        ASSERT_TRUE(rows.Shown(y, kept)) << "row " << y;
        EXPECT_EQ(kept, (Runs{{960, 1152}}));
    }
}

// A row written at several places keeps each place's pixels as they were
// before its own first write, whatever order the writes come in: the span
// kept grows to the left and to the right and takes what it had along.
TEST(ShownRows, ARowWrittenHereAndThereKeepsWhatEachPlaceShowed) {
    ShownRows rows;
    rows.Reset({1920, 1});
    rows.Presented();
    std::vector<uint8_t> row(1920);
    for (int x = 0; x < 1920; ++x) row[size_t(x)] = uint8_t(x * 7);
    const std::vector<uint8_t> before = row;
    const Runs writes{{900, 950}, {200, 210}, {1800, 1900}, {600, 1300}, {0, 5}};
    for (const auto& w : writes) {
        rows.Writing(0, w.left, w.right, row.data());
        std::fill(row.begin() + w.left, row.begin() + w.right, uint8_t(255));
    }
    Runs kept;
    auto shown = rows.Shown(0, kept);
    ASSERT_TRUE(shown);
    EXPECT_EQ(kept, (Runs{{0, 64}, {192, 256}, {576, 1344}, {1792, 1920}}));
    for (const auto& k : kept)
        for (int x = k.left; x < k.right; ++x) ASSERT_EQ(*shown.From(x), before[size_t(x)]) << "pixel " << x;
}

}  // namespace
