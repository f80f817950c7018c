// The generator that places the frames, and the pick against a limit.
#include <gtest/gtest.h>

#include "flash/flash.h"

namespace {

TEST(FlashRandom, SeededWithOneDrawsTheKnownSequence) {
    SeedFlashRandom(1);
    EXPECT_EQ(DrawFlashRandom(), 41);
    EXPECT_EQ(DrawFlashRandom(), 18467);
    EXPECT_EQ(DrawFlashRandom(), 6334);
    EXPECT_EQ(DrawFlashRandom(), 26500);
}

TEST(FlashRandom, ReseedingRestartsTheSequence) {
    SeedFlashRandom(12345);
    SHORT first[8];
    for (SHORT& v : first) v = DrawFlashRandom();
    SeedFlashRandom(12345);
    for (SHORT v : first) EXPECT_EQ(DrawFlashRandom(), v);
}

TEST(FlashRandom, DrawsStayInFifteenBitsAcrossTheWholeSeedRange) {
    // The state is 32-bit and wraps; only bits 16..30 come out.
    for (unsigned seed : {0u, 1u, 0x7FFFu, 0x8000u, 0xFFFFu}) {
        SeedFlashRandom(static_cast<WORD>(seed));
        for (int i = 0; i < 2000; ++i) {
            SHORT v = DrawFlashRandom();
            ASSERT_GE(v, 0);
            ASSERT_LE(v, 0x7FFF);
        }
    }
}

TEST(FlashPick, SeededWithOneOnTheDefaultScreenPicksTheKnownPlaces) {
    // A 640 x 480 client with 148 x 148 frames.
    const SHORT xLimit = 640 - 148;
    const SHORT yLimit = 480 - 148;
    SeedFlashRandom(1);
    const SHORT expected[3][2] = {{41, 153}, {292, 288}, {53, 193}};
    for (const auto& place : expected) {
        EXPECT_EQ(PickFlashCoordinate(xLimit), place[0]);
        EXPECT_EQ(PickFlashCoordinate(yLimit), place[1]);
    }
}

TEST(FlashPick, EveryPickLiesWithinZeroAndTheLimit) {
    SeedFlashRandom(777);
    for (SHORT limit : {SHORT(1), SHORT(147), SHORT(332), SHORT(492), SHORT(32767)}) {
        for (int i = 0; i < 200; ++i) {
            SHORT v = PickFlashCoordinate(limit);
            ASSERT_GE(v, 0);
            ASSERT_LE(v, limit);
        }
    }
}

TEST(FlashPick, PickSkipsEveryDrawAboveTheLimit) {
    // The pick is the first draw of the sequence that is not above the limit.
    const SHORT limit = 1000;
    SeedFlashRandom(4242);
    SHORT expected = -1;
    for (int i = 0; i < 100000 && expected < 0; ++i) {
        SHORT v = DrawFlashRandom();
        if (v <= limit) expected = v;
    }
    ASSERT_GE(expected, 0);
    SeedFlashRandom(4242);
    EXPECT_EQ(PickFlashCoordinate(limit), expected);
}

TEST(FlashPick, ZeroAndNegativeLimitsGiveZero) {
    // A client exactly one frame wide gives 0; a narrower one would give a
    // negative limit, which counts as 0 instead of picking for ever.
    SeedFlashRandom(1);
    EXPECT_EQ(PickFlashCoordinate(0), 0);
    EXPECT_EQ(PickFlashCoordinate(-1), 0);
    EXPECT_EQ(PickFlashCoordinate(-148), 0);
}

}  // namespace
