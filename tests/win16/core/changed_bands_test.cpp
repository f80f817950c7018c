#include "win16/changed_bands.h"

#include <gtest/gtest.h>

#include <random>

using namespace win16;
using namespace win16::core;

namespace {

using Runs = std::vector<win16::core::Run>;

template <class Pixel>
Runs RunsOf(const std::vector<Pixel>& now, const std::vector<Pixel>& before, int left) {
    RowComparer c;
    auto runs = c.Compare(now.data(), before.data(), left, left + int(now.size()));
    return {runs.begin(), runs.end()};
}

// Exactly the pixels that differ, wherever they lie against the strides the
// comparison skips by, with gaps shorter than kJoinGap joined; the same for
// colours and for palette indices.
TEST(RowComparer, ReportsExactlyThePixelsThatDiffer) {
    struct Case {
        const char* what;
        std::vector<int> changed;   // columns of a 300-pixel row starting at column 100
        Runs expected;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one pixel", {170}, {{170, 171}}},
        {"the first and the last", {100, 399}, {{100, 101}, {399, 400}}},
        {"a run across a long stride's edge", {160, 161, 162, 163, 164, 165, 166, 167, 168}, {{160, 169}}},
        {"a gap under the limit", {200, 200 + kJoinGap}, {{200, 201 + kJoinGap}}},
        {"a gap of the limit", {200, 201 + kJoinGap}, {{200, 201}, {201 + kJoinGap, 202 + kJoinGap}}},
        {"far apart", {103, 250, 398}, {{103, 104}, {250, 251}, {398, 399}}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> before(300, 0x123456), now = before;
        std::vector<uint8_t> beforeIndices(300, 7), nowIndices = beforeIndices;
        for (int x : c.changed) {
            now[size_t(x - 100)] = 0x123457;
            nowIndices[size_t(x - 100)] = 8;
        }
        EXPECT_EQ(RunsOf(now, before, 100), c.expected) << c.what;
        EXPECT_EQ(RunsOf(nowIndices, beforeIndices, 100), c.expected) << c.what << ", indices";
    }
}

// Every width from 0 to 100 (each way a stretch can end against the blocks
// compared together) and a long one, with random changes of random density:
// the same runs as a pixel-by-pixel reading of the rule.
Runs ExpectedRuns(const std::vector<uint8_t>& now, const std::vector<uint8_t>& before, int left) {
    Runs runs;
    for (int x = 0; x < int(now.size()); ++x) {
        if (now[size_t(x)] == before[size_t(x)]) continue;
        if (!runs.empty() && left + x - runs.back().right < kJoinGap) runs.back().right = left + x + 1;
        else runs.push_back({left + x, left + x + 1});
    }
    return runs;
}

TEST(RowComparer, AgreesWithThePixelByPixelRuleAtEveryWidth) {
    std::mt19937 random(11);
    std::vector<int> widths;
    for (int w = 0; w <= 100; ++w) widths.push_back(w);
    widths.push_back(1920);
    for (int width : widths) {
        for (int density : {1, 5, 50, 100}) {
            std::vector<uint8_t> before(static_cast<size_t>(width)), now(static_cast<size_t>(width));
            std::vector<uint32_t> beforeColours(static_cast<size_t>(width)), nowColours(static_cast<size_t>(width));
            for (int x = 0; x < width; ++x) {
                before[size_t(x)] = uint8_t(random() % 4);
                now[size_t(x)] = int(random() % 100) < density ? uint8_t(before[size_t(x)] + 1) : before[size_t(x)];
                beforeColours[size_t(x)] = before[size_t(x)] * 0x010101u;
                nowColours[size_t(x)] = now[size_t(x)] * 0x010101u;
            }
            const int left = 37;
            Runs expected = ExpectedRuns(now, before, left);
            EXPECT_EQ(RunsOf(now, before, left), expected) << "width " << width << ", density " << density;
            EXPECT_EQ(RunsOf(nowColours, beforeColours, left), expected) << "colours, width " << width << ", density " << density;
        }
    }
}

TEST(RowComparer, AnEmptyStretchHasNoRuns) {
    RowComparer c;
    uint32_t a = 1, b = 2;
    EXPECT_TRUE(c.Compare(&a, &b, 5, 5).empty());
}

std::vector<IRect> Rects(const std::vector<std::pair<int, Runs>>& rows) {
    std::vector<IRect> out;
    RowRects r(out);
    for (const auto& [y, runs] : rows) r.AddRow(y, runs);
    return out;
}

TEST(RowRects, SuccessiveRowsOfTheSameRunMakeOneRectangle) {
    EXPECT_EQ(Rects({{5, {{0, 64}, {80, 90}}}, {6, {{0, 64}, {80, 90}}}, {7, {{0, 64}}}}),
              (std::vector<IRect>{{0, 5, 64, 8}, {80, 5, 90, 7}}));
}

TEST(RowRects, RunsThatDifferOrRowsApartBeginRectanglesOfTheirOwn) {
    // A run that only overlaps the one above is not joined: nothing may
    // overlap and nothing unchanged is added.
    EXPECT_EQ(Rects({{0, {{0, 64}}}, {1, {{0, 65}}}, {2, {{1, 65}}}}),
              (std::vector<IRect>{{0, 0, 64, 1}, {0, 1, 65, 2}, {1, 2, 65, 3}}));
    EXPECT_EQ(Rects({{0, {{0, 64}}}, {1, {}}, {2, {{0, 64}}}}), (std::vector<IRect>{{0, 0, 64, 1}, {0, 2, 64, 3}}));
    EXPECT_EQ(Rects({{0, {{0, 64}}}, {2, {{0, 64}}}}), (std::vector<IRect>{{0, 0, 64, 1}, {0, 2, 64, 3}}))
        << "a row left out ends the rectangle too";
}

}  // namespace
