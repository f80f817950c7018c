// Decoding icon images and choosing one from an icon directory.
#include <gtest/gtest.h>

#include "icon_builder.h"
#include "win16/gdi/icons/icon_image.h"

namespace {

using namespace gdi_test;
using win16::gdi::DecodeIconImage;
using win16::gdi::PickIconImage;

TEST(IconDecoder, ColourAndMaskComeOutTopRowFirst) {
    // 8 × 4: colour index x + 8·y (mod 16), clear where x == y.
    auto bytes = IconImageBytes(
        8, 4, [](int x, int y) { return (x + 8 * y) % 16; }, [](int x, int y) { return x == y; });
    auto icon = DecodeIconImage(bytes);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->size, (win16::ISize{8, 4}));
    auto colours = SixteenColours();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            size_t i = static_cast<size_t>(y) * 8 + x;
            EXPECT_EQ(icon->colour[i], colours[(x + 8 * y) % 16]) << x << "," << y;
            EXPECT_EQ(icon->transparent[i], x == y ? 1 : 0) << x << "," << y;
        }
}

TEST(IconDecoder, DamagedImagesAreRefused) {
    auto good = IconImageBytes(
        32, 32, [](int, int) { return 0; }, [](int, int) { return false; });
    ASSERT_TRUE(DecodeIconImage(good));
    auto noMask = good;
    noMask.resize(noMask.size() - 1);   // the last mask row one byte short
    EXPECT_FALSE(DecodeIconImage(noMask));
    auto oddHeight = good;
    oddHeight[8] = 63;   // biHeight: no longer two images of one height
    EXPECT_FALSE(DecodeIconImage(oddHeight));
    EXPECT_FALSE(DecodeIconImage({}));
}

TEST(IconDirectory, PicksThirtyTwoSquareSixteenColours) {
    EXPECT_EQ(PickIconImage(IconGroupBytes({{16, 16, 16, 4, 1}, {32, 32, 0, 8, 2}, {32, 32, 16, 4, 3},
                                            {48, 48, 16, 4, 4}})),
              3);
    // Without an exact match: the right size first, then the nearer depth,
    // deeper before shallower.
    EXPECT_EQ(PickIconImage(IconGroupBytes({{16, 16, 16, 4, 1}, {32, 32, 2, 1, 2}, {32, 32, 0, 8, 5}})), 5);
    EXPECT_EQ(PickIconImage(IconGroupBytes({{48, 48, 16, 4, 6}, {24, 24, 16, 4, 7}})), 7);
    // A bit count of 0 is read from the colour count.
    EXPECT_EQ(PickIconImage(IconGroupBytes({{32, 32, 2, 0, 8}, {32, 32, 16, 0, 9}})), 9);
}

TEST(IconDirectory, DamagedDirectoriesGiveNothing) {
    auto good = IconGroupBytes({{32, 32, 16, 4, 1}});
    EXPECT_TRUE(PickIconImage(good));
    EXPECT_FALSE(PickIconImage(IconGroupBytes({})));
    auto cursor = good;
    cursor[2] = 2;   // a cursor directory
    EXPECT_FALSE(PickIconImage(cursor));
    auto cut = good;
    cut.pop_back();
    EXPECT_FALSE(PickIconImage(cut));
    EXPECT_FALSE(PickIconImage(std::vector<uint8_t>(5, 0)));
}

}  // namespace
