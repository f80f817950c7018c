// The replay's plan and its recording file: clip lists the X server may
// trust as YXBanded, patches gathered as presenting gathers them, and a
// recording that reads back as written or is refused whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "bench/tools/damage_file.h"
#include "bench/tools/floor_plan.h"

namespace {

using floor_plan::Box;
using Pixels = std::set<std::pair<int, int>>;

// Turns boxes into the set of pixels they cover. Overlaps count once and empty boxes add nothing,
// so two lists compare equal whenever they cover the same area, however it is cut up. Overlap and
// order therefore need ExpectBanded as well.
Pixels Covered(const std::vector<Box>& boxes) {
    Pixels p;
    for (const Box& b : boxes)
        for (int y = b.y; y < b.Bottom(); ++y)
            for (int x = b.x; x < b.Right(); ++x) p.insert({x, y});
    return p;
}

// What YXBanded promises the server: bands of one top and height, in
// order and apart; in a band, boxes in order and apart (not even touching,
// or they would have been one).
void ExpectBanded(const std::vector<Box>& out) {
    // Comparing neighbours is enough: each step moves right within a band or down to a later one,
    // so the order holds for the whole list.
    for (size_t i = 1; i < out.size(); ++i) {
        const Box &a = out[i - 1], &b = out[i];
        if (a.y == b.y) {
            EXPECT_EQ(a.height, b.height) << "box " << i;
            EXPECT_LT(a.Right(), b.x) << "box " << i;
        } else {
            // Equality is allowed here: bands may touch vertically, as the rows of a diagonal
            // stroke do when their spans differ.
            EXPECT_LE(a.Bottom(), b.y) << "box " << i;
        }
        EXPECT_TRUE(b.width && b.height) << "box " << i;
    }
}

TEST(Banded, CoversExactlyTheUnionInBands) {
    struct Case {
        const char* name;
        std::vector<Box> in;
        size_t boxes;   // what a sound banding comes to
    };
    std::vector<Box> stroke;   // a thin diagonal, one run a row
    // Each row starts one pixel left of the row above, so no two rows share a span and none can
    // merge: 40 boxes in, 40 out.
    for (int i = 0; i < 40; ++i) stroke.push_back({int16_t(100 - i), int16_t(20 + i), 3, 1});
    // The overlapping pair shows how a count comes about: rows 0 to 4 span x 0 to 10, rows 5 to 9
    // span 0 to 15, rows 10 to 14 span 5 to 15, hence three boxes.
    const Case cases[] = {
        {"one box", {{5, 5, 10, 4}}, 1},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 3},
        {"side by side, touching", {{0, 0, 4, 2}, {4, 0, 4, 2}}, 1},
        {"apart in one row", {{0, 0, 2, 1}, {5, 0, 2, 1}}, 2},
        {"rows of the same span", {{3, 0, 5, 1}, {3, 1, 5, 1}, {3, 2, 5, 1}}, 1},
        {"a gap between rows", {{3, 0, 5, 1}, {3, 2, 5, 1}}, 2},
        {"inside another", {{0, 0, 20, 20}, {5, 5, 2, 2}}, 1},
        {"empty boxes ignored", {{0, 0, 0, 5}, {1, 1, 3, 0}, {2, 2, 1, 1}}, 1},
        {"a diagonal stroke", stroke, 40},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Box> out = floor_plan::Banded(c.in);
        EXPECT_EQ(Covered(out), Covered(c.in));
        // Equal pixels alone would also accept a needlessly chopped result; the count rules that
        // out.
        EXPECT_EQ(out.size(), c.boxes);
        ExpectBanded(out);
    }
}

TEST(Banded, RandomHeapsOfBoxes) {
    // The fixed seed gives the same boxes on every run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        // From 0 to 11 boxes, with sides of 0 to 8, crowded into 37 by 37 pixels: empty lists,
        // empty boxes and overlaps can all come up.
        std::vector<Box> in(random() % 12);
        for (Box& b : in)
            b = {int16_t(random() % 30), int16_t(random() % 30), uint16_t(random() % 9), uint16_t(random() % 9)};
        std::vector<Box> out = floor_plan::Banded(in);
        ASSERT_EQ(Covered(out), Covered(in)) << "round " << round;
        ExpectBanded(out);
    }
}

TEST(Patches, GatherWhatLiesUnderTheGapApart) {
    auto patches = [](std::vector<damage_file::Rect> rects) { return floor_plan::Patches(rects, 8); };
    // The first rectangle ends at x = 10, so the gap is 17 - 10 = 7, under the limit of 8;
    // starting at 18 makes it 8, which no longer joins.
    EXPECT_EQ(patches({{0, 0, 10, 1}, {17, 0, 3, 1}}).size(), 1u);   // 7 apart
    EXPECT_EQ(patches({{0, 0, 10, 1}, {18, 0, 3, 1}}).size(), 2u);   // 8 apart
    // The same limit holds vertically: 9 - 2 = 7 joins, 10 - 2 = 8 does not.
    EXPECT_EQ(patches({{0, 0, 2, 2}, {0, 9, 2, 2}}).size(), 1u);
    EXPECT_EQ(patches({{0, 0, 2, 2}, {0, 10, 2, 2}}).size(), 2u);
    // A chain joins end to end, though its ends lie far apart.
    std::vector<floor_plan::Put> chain = patches({{0, 0, 4, 1}, {30, 0, 4, 1}, {10, 0, 4, 1}, {20, 0, 4, 1}});
    // Neighbours in the chain are 6 apart, but the rectangle at 30 is given second, 26 away from
    // the first. Joining must not depend on the order of the input.
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0].box, (Box{0, 0, 34, 1}));
    EXPECT_EQ(chain[0].members.size(), 4u);
    // The box spans the gaps too, so the clip has to keep to the four rectangles themselves.
    EXPECT_EQ(Covered(chain[0].clip), Covered({{0, 0, 4, 1}, {10, 0, 4, 1}, {20, 0, 4, 1}, {30, 0, 4, 1}}));
    // One rectangle needs no clip.
    std::vector<floor_plan::Put> one = patches({{5, 6, 7, 8}});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0].clip.empty());
    EXPECT_EQ(one[0].box, (Box{5, 6, 7, 8}));
}

class DamageFile : public ::testing::Test {
protected:
    // The test's name is part of the file name, so the tests of this fixture do not write over
    // each other's recording.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("damage_file_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                           .string();
    // Removing a file that does not exist is no error here, so a test that failed before writing
    // still tears down.
    void TearDown() override { std::filesystem::remove(path); }

    static damage_file::Recording Sample() {
        damage_file::Recording r{64, 48, 55, {}};
        // Ten pixels for two rectangles: 3 x 2 and then 4 x 1. The second ends exactly at the
        // screen's corner, 60 + 4 = 64 and 47 + 1 = 48, which must still be accepted.
        r.ticks.push_back({{{1, 2, 3, 2}, {60, 47, 4, 1}}, {1, 2, 3, 4, 5, 6, 0xFFFFFF, 0x123456, 0xABCDEF, 0}});
        // A tick without damage has to keep its place between the others.
        r.ticks.push_back({});
        r.ticks.push_back({{{0, 0, 1, 1}}, {0x00800080}});
        return r;
    }
    std::vector<uint8_t> Bytes() {
        std::vector<uint8_t> b(std::filesystem::file_size(path));
        FILE* f = std::fopen(path.c_str(), "rb");
        EXPECT_EQ(std::fread(b.data(), 1, b.size(), f), b.size());
        std::fclose(f);
        return b;
    }
    void Put(const std::vector<uint8_t>& b) { ASSERT_TRUE(damage_file::WriteAll(path, b)); }
};

TEST_F(DamageFile, ReadsBackWhatWasWritten) {
    damage_file::Recording r = Sample();
    ASSERT_TRUE(damage_file::Write(path, r));
    std::string error;
    std::optional<damage_file::Recording> back = damage_file::Read(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 64u);
    EXPECT_EQ(back->height, 48u);
    EXPECT_EQ(back->tickMs, 55u);
    // Fatal, because the loop below indexes both lists by the same t.
    ASSERT_EQ(back->ticks.size(), r.ticks.size());
    for (size_t t = 0; t < r.ticks.size(); ++t) {
        EXPECT_EQ(back->ticks[t].pixels, r.ticks[t].pixels);
        ASSERT_EQ(back->ticks[t].rects.size(), r.ticks[t].rects.size());
        for (size_t i = 0; i < r.ticks[t].rects.size(); ++i) {
            const damage_file::Rect &a = back->ticks[t].rects[i], &b = r.ticks[t].rects[i];
            EXPECT_EQ(std::tie(a.left, a.top, a.width, a.height), std::tie(b.left, b.top, b.width, b.height));
        }
    }
}

TEST_F(DamageFile, RefusesWhatItCannotReplayWhole) {
    ASSERT_TRUE(damage_file::Write(path, Sample()));
    // Each case below damages a fresh copy of these bytes, so one fault at a time is tested.
    const std::vector<uint8_t> good = Bytes();
    std::string error;
    // Starts with an empty file and stops one byte short of the whole.
    for (size_t cut = 0; cut < good.size(); ++cut) {   // short anywhere
        Put({good.begin(), good.begin() + ptrdiff_t(cut)});
        EXPECT_FALSE(damage_file::Read(path, error)) << "cut at " << cut;
    }
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    Put(longer);
    EXPECT_FALSE(damage_file::Read(path, error));
    EXPECT_NE(error.find("past its last tick"), std::string::npos) << error;

    std::vector<uint8_t> offScreen = good;
    // The left was 1 and the size stays 3 x 2, so the pixel count still fits and only the position
    // is wrong.
    offScreen[32] = 62;   // the first rectangle's left (after the header and its count): 62 + 3 > 64
    Put(offScreen);
    EXPECT_FALSE(damage_file::Read(path, error));
    EXPECT_NE(error.find("off the recorded screen"), std::string::npos) << error;

    std::vector<uint8_t> huge = good;
    // Four equal bytes read as 4294967295 in either byte order.
    huge[24] = huge[25] = huge[26] = huge[27] = 0xFF;   // a tick count no file could hold
    Put(huge);
    EXPECT_FALSE(damage_file::Read(path, error));

    std::vector<uint8_t> other = good;
    other[0] = 'X';
    Put(other);
    EXPECT_FALSE(damage_file::Read(path, error));
    EXPECT_NE(error.find("not a damage recording"), std::string::npos) << error;
}

}   // namespace
