// The rows kept as the last present showed them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "win16/gdi/shown_rows.h"

namespace {

using win16::gdi::ShownRows;

TEST(ShownRows, KeepsARowAsItWasBeforeItsFirstWriteSinceThePresent) {
    ShownRows rows;
    rows.Reset({4, 3});
    uint8_t row[4] = {1, 2, 3, 4};
    rows.Writing(0, row);
    EXPECT_EQ(rows.Shown(0), nullptr) << "before any present, what the display shows is not known";
    rows.Presented();
    EXPECT_EQ(rows.Shown(1), nullptr) << "not written";
    rows.Writing(1, row);
    row[0] = 9;
    rows.Writing(1, row);   // a later write keeps the first picture
    ASSERT_NE(rows.Shown(1), nullptr);
    EXPECT_EQ(std::vector<uint8_t>(rows.Shown(1), rows.Shown(1) + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(rows.Shown(-1), nullptr);
    EXPECT_EQ(rows.Shown(3), nullptr);
    rows.Writing(7, row);   // off the screen: ignored
    rows.Presented();
    EXPECT_EQ(rows.Shown(1), nullptr) << "a present forgets what it showed";
}

TEST(ShownRows, PastItsRoomRowsAreNotKept) {
    const int width = static_cast<int>(ShownRows::kMaxBytes / 2);
    ShownRows rows;
    rows.Reset({width, 3});
    rows.Presented();
    std::vector<uint8_t> row(size_t(width), 5);
    for (int y = 0; y < 3; ++y) rows.Writing(y, row.data());
    EXPECT_NE(rows.Shown(0), nullptr);
    EXPECT_NE(rows.Shown(1), nullptr);
    EXPECT_EQ(rows.Shown(2), nullptr) << "its damage stays as drawn";
    rows.Presented();
    rows.Writing(2, row.data());
    EXPECT_NE(rows.Shown(2), nullptr) << "the room is there again after a present";
}

}  // namespace
