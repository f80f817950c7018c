// The three flash frames as committed: their headers and colour table, and
// the bolt they draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "assets_reading.h"

namespace {

using namespace asset_test;

// Checks the three bitmaps first as bytes, header field by header field, then as pictures of
// palette indices. The picture tests build on one another: the white of frame 1 must be one thin
// connected line, frame 2 must keep that white and edge it in grey, and frame 3 must keep both and
// add yellow around them. Each test loads what it needs itself, so they can run in any order.
// Pictures are square, with this many pixels to a side.
constexpr int kSize = 148;

TEST(FlashFrames, AreFourBitDibsOf148By148WithTheSixteenColourTable) {
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const std::vector<uint8_t> b = ReadBytes(CommittedResource("bounce" + std::to_string(frame) + ".bmp"));
        // Fatal, since the reads below index into b. The sizes are the file header, the info
        // header, 16 colours of 4 bytes and the pixels: 148 pixels at half a byte are 74 bytes,
        // padded to 76 for a multiple of four, and 76 * 148 = 11248.
        ASSERT_EQ(b.size(), 14u + 40 + 64 + 11248);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(U32(b, 2), b.size());
        EXPECT_EQ(U32(b, 6), 0u);
        EXPECT_EQ(U32(b, 10), 14u + 40 + 64);   // where the pixels start

        const size_t info = 14;
        EXPECT_EQ(U32(b, info + 0), 40u);
        EXPECT_EQ(U32(b, info + 4), 148u);
        EXPECT_EQ(U32(b, info + 8), 148u);   // positive: rows bottom-up
        // One plane, four bits a pixel and no compression, so a byte holds two pixels.
        EXPECT_EQ(U16(b, info + 12), 1u);
        EXPECT_EQ(U16(b, info + 14), 4u);
        EXPECT_EQ(U32(b, info + 16), 0u);
        EXPECT_EQ(U32(b, info + 20), 11248u);
        EXPECT_EQ(U32(b, info + 24), 0u);
        EXPECT_EQ(U32(b, info + 28), 0u);
        // The colour count is written out; 0 would also mean 16 at this depth, but this check
        // would refuse it.
        EXPECT_EQ(U32(b, info + 32), 16u);
        EXPECT_EQ(U32(b, info + 36), 16u);

        // The table lies between the headers, 14 + 40 = 54, and the pixels, 54 + 64 = 118.
        const std::vector<uint8_t> table(b.begin() + 54, b.begin() + 118);
        EXPECT_EQ(table, ExpectedColourTable());
    }
}

TEST(FlashFrames, UseOnlyTheColoursOfTheirPhase) {
    const struct {
        int frame;
        std::set<uint8_t> colours;
    } cases[] = {
        {1, {kBlack, kWhite}},
        {2, {kBlack, kWhite, kLightGrey}},
        {3, {kBlack, kWhite, kLightGrey, kYellow}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        const Picture p = FramePicture(c.frame);
        const std::set<uint8_t> used(p.indices.begin(), p.indices.end());
        // Equality works both ways: a colour outside the list fails, and so does a listed colour
        // that the frame never uses.
        EXPECT_EQ(used, c.colours);
        // Mostly black: a bolt on the night, not a filled square.
        const auto black = std::count(p.indices.begin(), p.indices.end(), kBlack);
        // Multiplied before dividing: 21904 * 3 / 4 = 16428 pixels, which black has to exceed.
        EXPECT_GT(black, kSize * kSize * 3 / 4);
    }
}

TEST(FlashFrames, BoltRunsFromTheTopEdgeRightOfCentreToNearTheBottomLeft) {
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Picture p = FramePicture(frame);
        int topWhite = 0;
        for (int x = 0; x < kSize; ++x)
            if (p.at(x, 0) == kWhite) {
                // Counted because the position check alone would pass on a top row without white.
                ++topWhite;
                EXPECT_GT(x, kSize / 2) << "white on the top edge left of centre";
            }
        EXPECT_GT(topWhite, 0) << "the bolt does not reach the top edge";

        bool nearBottomLeft = false;
        // One white pixel in rows 136 to 147 and columns 0 to 23 is enough.
        for (int y = kSize - 12; y < kSize; ++y)
            for (int x = 0; x < 24; ++x) nearBottomLeft |= p.at(x, y) == kWhite;
        EXPECT_TRUE(nearBottomLeft);
    }
}

TEST(FlashFrames, StrikeIsOneThinUnbrokenLine) {
    const Picture p = FramePicture(1);
    // Flood the white from its first pixel, eight ways.
    std::vector<bool> seen(p.indices.size());
    std::deque<std::pair<int, int>> queue;
    size_t whites = 0;
    // The total to compare with what the flood reaches.
    for (int i = 0; i < kSize * kSize; ++i) whites += p.indices[i] == kWhite;
    ASSERT_GT(whites, 0u);
    // The loop stops once the queue holds a pixel, so there is a single starting point.
    for (int i = 0; i < kSize * kSize && queue.empty(); ++i)
        if (p.indices[i] == kWhite) {
            // Turns the index into column and row: 300 becomes column 4 of row 2, as 2 * 148 =
            // 296.
            queue.push_back({i % kSize, i / kSize});
            seen[i] = true;
        }
    size_t reached = 0;
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        ++reached;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                // The bounds check comes first so that at and seen are not indexed outside the
                // picture. The offset 0, 0 needs no special case, because the pixel itself is
                // already marked.
                if (!p.contains(nx, ny) || p.at(nx, ny) != kWhite || seen[ny * kSize + nx]) continue;
                // Marked when queued, not when taken out; otherwise a pixel with several white
                // neighbours would be queued and counted more than once.
                seen[ny * kSize + nx] = true;
                queue.push_back({nx, ny});
            }
    }
    EXPECT_EQ(reached, whites) << "the white falls apart into pieces";

    // Thin: nowhere, not even where a fork joins, a solid 4 × 4 block of white.
    for (int y = 0; y + 3 < kSize; ++y)
        for (int x = 0; x + 3 < kSize; ++x) {
            // Stays true only if all sixteen pixels are white, so a line three pixels wide still
            // passes.
            bool solid = true;
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx) solid &= p.at(x + dx, y + dy) == kWhite;
            ASSERT_FALSE(solid) << "at " << x << ", " << y;
        }
}

TEST(FlashFrames, FlareEdgesTheSameWhiteLineInGreyOnItsRightAndLowerSide) {
    const Picture strike = FramePicture(1);
    const Picture flare = FramePicture(2);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Compares whether each pixel is white, so white that was added fails as well as white
            // that was lost.
            ASSERT_EQ(strike.at(x, y) == kWhite, flare.at(x, y) == kWhite) << "white moved at " << x << ", " << y;
            if (flare.at(x, y) == kLightGrey) {
                // A diagonal neighbour is enough: grey at 5, 5 may rest on white at 4, 4 alone.
                const bool whiteLeftOrAbove = flare.whiteOrOutside(x - 1, y) || flare.whiteOrOutside(x, y - 1) ||
                                              flare.whiteOrOutside(x - 1, y - 1);
                EXPECT_TRUE(whiteLeftOrAbove) << "grey away from the right and lower side at " << x << ", " << y;
            }
            if (flare.at(x, y) == kWhite) {
                // Right, below and lower-right of the white is never black.
                for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}}) {
                    // White on the last column or row has no neighbour there to check.
                    if (flare.contains(x + dx, y + dy)) {
                        EXPECT_NE(flare.at(x + dx, y + dy), kBlack) << "no edge at " << x + dx << ", " << y + dy;
                    }
                }
            }
        }
}

TEST(FlashFrames, FadeWrapsTheFlareInAYellowHalo) {
    const Picture flare = FramePicture(2);
    const Picture fade = FramePicture(3);
    auto isBolt = [](uint8_t c) { return c == kWhite || c == kLightGrey; };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Testing both frames catches a bolt pixel lost in the fade and one that appears only
            // there. Black turning yellow is not compared, as that is the halo.
            if (isBolt(flare.at(x, y)) || isBolt(fade.at(x, y))) {
                ASSERT_EQ(flare.at(x, y), fade.at(x, y)) << "the flare changed under the halo at " << x << ", " << y;
            }
            // Only the four side neighbours count, so black may still meet the bolt at a corner.
            if (isBolt(fade.at(x, y))) {
                // Nowhere does the bolt touch the black side by side.
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    if (fade.contains(x + dx, y + dy)) {
                        EXPECT_NE(fade.at(x + dx, y + dy), kBlack) << "a gap in the halo at " << x + dx << ", " << y + dy;
                    }
                }
            }
            if (fade.at(x, y) == kYellow) {
                // The glow hugs the bolt: no stray yellow far from it.
                bool nearBolt = false;
                // Searches a square of 13 by 13 pixels centred on the yellow one; near the edges
                // it reaches beyond the picture.
                for (int dy = -6; dy <= 6; ++dy)
                    for (int dx = -6; dx <= 6; ++dx) nearBolt |= isBolt(fade.get(x + dx, y + dy));
                EXPECT_TRUE(nearBolt) << "yellow far from the bolt at " << x << ", " << y;
            }
        }
}

}  // namespace
