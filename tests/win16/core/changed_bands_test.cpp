#include "win16/changed_bands.h"

#include <gtest/gtest.h>

using namespace win16;
using namespace win16::core;

namespace {

using Runs = std::vector<win16::core::Run>;

Runs RunsOf(const std::vector<uint32_t>& now, const std::vector<uint32_t>& before, int left) {
    RowComparer c;
    auto runs = c.Compare(now.data(), before.data(), left, left + int(now.size()));
    return {runs.begin(), runs.end()};
}

TEST(RowComparer, ReportsChangedBlocksAlignedToTheScreen) {
    std::vector<uint32_t> before(300, 0), now = before;
    EXPECT_TRUE(RunsOf(now, before, 0).empty());
    now[70] = 1;   // block 64..128
    now[71] = 1;
    EXPECT_EQ(RunsOf(now, before, 0), (Runs{{64, 128}}));
    now[200] = 1;   // block 192..256: a run of its own
    EXPECT_EQ(RunsOf(now, before, 0), (Runs{{64, 128}, {192, 256}}));
    now[130] = 1;   // block 128..192 joins its neighbours into one run
    EXPECT_EQ(RunsOf(now, before, 0), (Runs{{64, 256}}));
}

TEST(RowComparer, KeepsRunsInsideTheColumnsCompared) {
    // Columns 100..160 (blocks 64..128 and 128..192 cut to the row).
    std::vector<uint32_t> before(60, 0), now = before;
    now[0] = 1;    // column 100
    now[59] = 1;   // column 159
    EXPECT_EQ(RunsOf(now, before, 100), (Runs{{100, 160}}));
    now[59] = 0;
    EXPECT_EQ(RunsOf(now, before, 100), (Runs{{100, 128}}));
}

std::vector<IRect> Bands(const std::vector<std::pair<int, Runs>>& rows) {
    std::vector<IRect> out;
    {
        BandBuilder b(out);
        for (const auto& [y, runs] : rows) b.AddRow(y, runs);
    }
    std::sort(out.begin(), out.end(), [](const IRect& a, const IRect& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    return out;
}

TEST(BandBuilder, OverlappingRunsOfSuccessiveRowsMakeTheirBounds) {
    EXPECT_EQ(Bands({{5, {{0, 64}}}, {6, {{0, 128}}}, {7, {{64, 128}}}}), (std::vector<IRect>{{0, 5, 128, 8}}));
}

TEST(BandBuilder, PatchesApartStayApart) {
    // Side by side in the same rows, and one above another with a row between.
    EXPECT_EQ(Bands({{0, {{0, 64}, {512, 576}}}, {1, {{0, 64}, {512, 576}}}}),
              (std::vector<IRect>{{0, 0, 64, 2}, {512, 0, 576, 2}}));
    EXPECT_EQ(Bands({{0, {{0, 64}}}, {1, {}}, {2, {{0, 64}}}}), (std::vector<IRect>{{0, 0, 64, 1}, {0, 2, 64, 3}}));
    EXPECT_EQ(Bands({{0, {{0, 64}}}, {2, {{0, 64}}}}), (std::vector<IRect>{{0, 0, 64, 1}, {0, 2, 64, 3}}))
        << "a row left out ends the band too";
}

TEST(BandBuilder, ARunThatBridgesTwoPatchesJoinsThem) {
    EXPECT_EQ(Bands({{0, {{0, 64}, {128, 192}}}, {1, {{0, 192}}}, {2, {{128, 192}}}}),
              (std::vector<IRect>{{0, 0, 192, 3}}));
}

}  // namespace
