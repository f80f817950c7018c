// The saver's icon as committed: a one-image .ico of 32 × 32 in sixteen
// colours, fully opaque, with a lit and shaded bolt.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "assets_reading.h"

namespace {

using namespace asset_test;

// Checks the icon file as bytes, from its directory through the image header to the mask, and then
// as an unpacked picture whose colours and bolt shape are tested. The offsets in the tests build
// on this constant, so a second directory entry would shift them all. Each test reads the file
// again and shares nothing with the others.
constexpr size_t kImageAt = 6 + 16;   // after the directory and its one entry
// Header, colour table, 32 * 32 / 2 = 512 bytes of pixels and a mask of one bit a pixel, 4 bytes
// for each of 32 rows: 744 in all.
constexpr size_t kImageBytes = 40 + 64 + 512 + 128;

std::vector<uint8_t> IconFile() { return ReadBytes(CommittedResource("korvane.ico")); }

Picture IconPicture() { return UnpackFourBitRows(IconFile(), kImageAt + 40 + 64, 32, 32); }

TEST(SaverIcon, HoldsOne32By32SixteenColourImageOf744Bytes) {
    const std::vector<uint8_t> b = IconFile();
    // Fatal, because the fixed offsets below rely on this size.
    ASSERT_EQ(b.size(), kImageAt + kImageBytes);
    EXPECT_EQ(U16(b, 0), 0u);
    EXPECT_EQ(U16(b, 2), 1u);   // icon
    EXPECT_EQ(U16(b, 4), 1u);   // one image
    EXPECT_EQ(b[6], 32);
    EXPECT_EQ(b[7], 32);
    EXPECT_EQ(b[8], 16);
    EXPECT_EQ(b[9], 0);
    EXPECT_EQ(U16(b, 10), 1u);
    EXPECT_EQ(U16(b, 12), 4u);
    // The directory entry has to agree with the real layout: 744 bytes starting at byte 22.
    EXPECT_EQ(U32(b, 14), kImageBytes);
    EXPECT_EQ(U32(b, 18), kImageAt);

    EXPECT_EQ(U32(b, kImageAt + 0), 40u);
    EXPECT_EQ(U32(b, kImageAt + 4), 32u);
    EXPECT_EQ(U32(b, kImageAt + 8), 64u);   // the picture and its mask, stacked
    EXPECT_EQ(U16(b, kImageAt + 12), 1u);
    EXPECT_EQ(U16(b, kImageAt + 14), 4u);
    EXPECT_EQ(U32(b, kImageAt + 16), 0u);
    const std::vector<uint8_t> table(b.begin() + kImageAt + 40, b.begin() + kImageAt + 104);
    EXPECT_EQ(table, ExpectedColourTable());
}

TEST(SaverIcon, MaskIsAllClearSoTheWholeSquareIsOpaque) {
    const std::vector<uint8_t> b = IconFile();
    ASSERT_EQ(b.size(), kImageAt + kImageBytes);
    // Starts at 22 + 616 = 638 and runs to the end of the file, at 766. A mask bit of 0 means the
    // pixel is drawn, not left transparent.
    const auto mask = b.begin() + kImageAt + 40 + 64 + 512;
    EXPECT_TRUE(std::all_of(mask, b.end(), [](uint8_t v) { return v == 0; }));
}

TEST(SaverIcon, DrawsAWhiteBoltLitYellowAboveLeftAndShadedGreyBelowRight) {
    const Picture p = IconPicture();
    const std::set<uint8_t> used(p.indices.begin(), p.indices.end());
    // Fails on a missing colour as well as on an extra one.
    EXPECT_EQ(used, (std::set<uint8_t>{kBlack, kLightGrey, kYellow, kWhite}));

    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const uint8_t c = p.at(x, y);
            if (c == kYellow) {
                // The mirror image of the grey check below: yellow needs white to its right,
                // beneath it or diagonally between.
                const bool whiteRightOrBelow =
                    p.whiteOrOutside(x + 1, y) || p.whiteOrOutside(x, y + 1) || p.whiteOrOutside(x + 1, y + 1);
                EXPECT_TRUE(whiteRightOrBelow) << "yellow not on the upper left of the line at " << x << ", " << y;
            }
            if (c == kLightGrey) {
                const bool whiteLeftOrAbove =
                    p.whiteOrOutside(x - 1, y) || p.whiteOrOutside(x, y - 1) || p.whiteOrOutside(x - 1, y - 1);
                EXPECT_TRUE(whiteLeftOrAbove) << "grey not on the lower right of the line at " << x << ", " << y;
            }
        }
}

TEST(SaverIcon, BoltRunsFromTheTopEdgeRightOfCentreToTheLowerLeftCorner) {
    const Picture p = IconPicture();
    int topWhite = 0;
    for (int x = 0; x < 32; ++x)
        if (p.at(x, 0) == kWhite) {
            // The count makes an empty top row fail, which the position check alone would let
            // through.
            ++topWhite;
            EXPECT_GT(x, 16) << "white on the top edge left of centre";
        }
    EXPECT_GT(topWhite, 0);
    bool inCorner = false;
    // Looks only at the 3 by 3 pixels of the corner, rows 29 to 31, where one white pixel is
    // enough.
    for (int y = 29; y < 32; ++y)
        for (int x = 0; x < 3; ++x) inCorner |= p.at(x, y) == kWhite;
    EXPECT_TRUE(inCorner) << "the bolt stops short of the lower-left corner";
}

}  // namespace
