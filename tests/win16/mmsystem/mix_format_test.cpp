/*
 * Checks the change from a wave file to the mixer's format, 16-bit stereo at win16::kAudioRate.
 * Most tests describe a sound in a WaveSpec, have BuildWave make the file's bytes, parse them and
 * compare what ToMixFormat gives with values worked out by hand. They cover the sample width, the
 * channels, and rates that divide the mix rate and rates that do not; the last test does the same
 * with a real sound file.
 */
#include "win16/mmsystem/mix_format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "win16/backend.h"
#include "test_support/win16/mmsystem/wave_builder.h"

using namespace win16::mmsystem;
using namespace wavetest;

namespace {

// ASSERT_TRUE cannot be used in a function that returns a value, so a file that does not parse is
// noted as a failure and an empty sound goes back to the test.
WaveSound Sound(const std::vector<uint8_t>& file) {
    auto sound = ParseWave(file);
    EXPECT_TRUE(sound);
    return sound.value_or(WaveSound{});
}

TEST(MixFormat, EightBitSamplesAreUnsignedAroundTheMiddle) {
    WaveSpec shape;
    shape.data = {0, 127, 128, 129, 255};
    auto file = BuildWave(shape);
    WaveSound sound = Sound(file);
    // Each value is (byte - 128) * 256: 0 gives -32768, 127 gives -256, and 255 gives 32512, a
    // little short of the 16-bit maximum.
    const int16_t expected[] = {-32768, -256, 0, 256, 32512};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(SampleToS16(sound, i, 0), expected[i]) << i;
}

TEST(MixFormat, QuarterRateMonoPlaysEachSampleFourTimesOnBothChannels) {
    WaveSpec shape;
    shape.data = {10, 200, 128};
    auto file = BuildWave(shape);
    WaveSound sound = Sound(file);
    std::vector<int16_t> mixed = ToMixFormat(sound);
    // Three samples, four mix frames for each, two channels: 24 values.
    ASSERT_EQ(mixed.size(), 3u * 4 * 2);
    for (size_t frame = 0; frame < 12; ++frame) {
        int16_t want = int16_t((shape.data[frame / 4] - 128) * 256);
        EXPECT_EQ(mixed[2 * frame], want) << frame;
        EXPECT_EQ(mixed[2 * frame + 1], want) << frame;
    }
}

TEST(MixFormat, SixteenBitStereoAtTheMixRatePassesUnchanged) {
    // Left and right alternate. Both ends of the 16-bit range are here, so scaling or clipping
    // would show.
    std::vector<int16_t> samples = {-32768, 32767, 1, -1, 1234, -4321};
    WaveSpec shape;
    shape.channels = 2;
    shape.bits = 16;
    shape.rate = win16::kAudioRate;
    shape.data = S16Bytes(samples);
    auto file = BuildWave(shape);
    EXPECT_EQ(ToMixFormat(Sound(file)), samples);
}

TEST(MixFormat, HalfRateStereoKeepsItsChannelsApart) {
    WaveSpec shape;
    shape.channels = 2;
    shape.bits = 16;
    shape.rate = 22050;
    shape.data = S16Bytes({100, -100, 200, -200});
    auto file = BuildWave(shape);
    std::vector<int16_t> want = {100, -100, 100, -100, 200, -200, 200, -200};
    EXPECT_EQ(ToMixFormat(Sound(file)), want);
}

// Rates that do not divide the mix rate: every source frame is heard, in
// order, for as long as its share of the time.
class UnevenRate : public ::testing::TestWithParam<uint32_t> {};

TEST_P(UnevenRate, PlaysEverySourceFrameInOrder) {
    const uint32_t rate = GetParam();
    std::vector<int16_t> ramp;
    // Each sample is its own frame number, so the output tells which source frame was played.
    for (int i = 0; i < 1000; ++i) ramp.push_back(int16_t(i));
    WaveSpec shape;
    shape.bits = 16;
    shape.rate = rate;
    shape.data = S16Bytes(ramp);
    auto file = BuildWave(shape);
    WaveSound sound = Sound(file);
    std::vector<int16_t> mixed = ToMixFormat(sound);
    size_t frames = mixed.size() / 2;
    EXPECT_EQ(frames, MixFrames(sound));
    // Together the two bounds say that the frame count is the exact quotient rounded up: 1000
    // frames at 48000 Hz make 918.75 mix frames, so 919.
    EXPECT_GE(uint64_t(frames) * rate, 1000ull * win16::kAudioRate);
    EXPECT_LT(uint64_t(frames - 1) * rate, 1000ull * win16::kAudioRate);
    // The mix rate ratio rounded up: 1 for rates up to the mix rate, 2 for 48000 and 3 for 96000.
    const int maxStep = int((rate + win16::kAudioRate - 1) / win16::kAudioRate);
    std::vector<int> heard(1000, 0);
    int16_t last = 0;
    for (size_t i = 0; i < frames; ++i) {
        int16_t s = mixed[2 * i];
        ASSERT_GE(s, last) << "out of order at " << i;
        ASSERT_LE(s - last, maxStep) << "skipped at " << i;
        last = s;
        ++heard[s];
    }
    // Above the mix rate there are fewer mix frames than source frames, so some must be left out;
    // there the step limit alone guards against gaps.
    if (rate <= uint32_t(win16::kAudioRate)) {
        for (int i = 0; i < 1000; ++i) EXPECT_GE(heard[i], 1) << i;
    }
    EXPECT_EQ(mixed[2 * (frames - 1)], 999);
}

INSTANTIATE_TEST_SUITE_P(Rates, UnevenRate, ::testing::Values(8000u, 11000u, 32000u, 48000u, 96000u));

}  // namespace

namespace {

TEST(MixFormat, OurOwnSoundIsPlayedWhole) {
    std::ifstream in(KORVANE_SOURCE_DIR "/resources/sound.wav", std::ios::binary);
    // The extra brackets keep this from being read as the declaration of a function.
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(file.size(), 29156u);
    auto sound = ParseWave(file);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Frames(), 29112u);
    std::vector<int16_t> mixed = ToMixFormat(*sound);
    ASSERT_EQ(mixed.size(), 29112u * 4 * 2);
    for (size_t i = 0; i < 29112; ++i) {
        // The wanted value comes straight from the file's bytes, without the parser. Each byte
        // fills eight values: four frames of two channels.
        int16_t want = int16_t((file[kDataAt + i] - 128) * 256);
        for (size_t k = 0; k < 8; ++k) ASSERT_EQ(mixed[8 * i + k], want) << i;
    }
}

}  // namespace
