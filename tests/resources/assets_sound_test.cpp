// The saver's sound as committed: a RIFF WAVE of 8-bit mono samples that
// loops without a click and without clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "assets_reading.h"

namespace {

using namespace asset_test;

constexpr size_t kHeaderBytes = 44;
constexpr int kSamples = 29112;

std::vector<int> Samples() {
    const std::vector<uint8_t> b = ReadBytes(CommittedResource("sound.wav"));
    if (b.size() < kHeaderBytes) return {};
    return std::vector<int>(b.begin() + kHeaderBytes, b.end());
}

int Median(std::vector<int> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

TEST(SaverSound, IsARiffWaveOf2Point64SecondsOfEightBitMono) {
    const std::vector<uint8_t> b = ReadBytes(CommittedResource("sound.wav"));
    ASSERT_EQ(b.size(), 29156u);
    EXPECT_EQ(Tag(b, 0), "RIFF");
    EXPECT_EQ(U32(b, 4), 29148u);
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1u);       // PCM
    EXPECT_EQ(U16(b, 22), 1u);       // mono
    EXPECT_EQ(U32(b, 24), 11025u);   // samples a second
    EXPECT_EQ(U32(b, 28), 11025u);   // bytes a second
    EXPECT_EQ(U16(b, 32), 1u);
    EXPECT_EQ(U16(b, 34), 8u);
    EXPECT_EQ(Tag(b, 36), "data");
    EXPECT_EQ(U32(b, 40), 29112u);
}

TEST(SaverSound, IsAudibleWithoutClipping) {
    const std::vector<int> s = Samples();
    ASSERT_EQ(s.size(), static_cast<size_t>(kSamples));
    const auto [low, high] = std::minmax_element(s.begin(), s.end());
    EXPECT_GT(*low, 0) << "clipped at the bottom";
    EXPECT_LT(*high, 255) << "clipped at the top";
    EXPECT_GE(std::max(128 - *low, *high - 128), 64) << "peaks too quiet";

    double mean = 0, power = 0;
    for (int v : s) mean += v;
    mean /= kSamples;
    for (int v : s) power += (v - 128.0) * (v - 128.0);
    const double rms = std::sqrt(power / kSamples);
    EXPECT_NEAR(mean, 128.0, 1.5) << "the sound sits off the silent level";
    EXPECT_GT(rms, 12.0) << "too quiet";
    EXPECT_LT(rms, 45.0) << "too loud";
}

TEST(SaverSound, EndJoinsTheStartWithoutAClick) {
    const std::vector<int> s = Samples();
    ASSERT_EQ(s.size(), static_cast<size_t>(kSamples));
    const int n = kSamples;

    // The same level on both sides of the seam.
    auto meanOf = [&](int from, int count) {
        double sum = 0;
        for (int i = from; i < from + count; ++i) sum += s[i];
        return sum / count;
    };
    const int tenth = 1103;   // a tenth of a second
    EXPECT_NEAR(meanOf(0, tenth), 128.0, 3.0);
    EXPECT_NEAR(meanOf(n - tenth, tenth), 128.0, 3.0);

    // Across the seam the waveform moves no more, and bends no more, than it
    // typically does from one sample to the next anywhere else.
    std::vector<int> steps, bends;
    for (int i = 1; i + 1 < n; ++i) {
        steps.push_back(std::abs(s[i + 1] - s[i]));
        bends.push_back(std::abs(s[i + 1] - (2 * s[i] - s[i - 1])));
    }
    const int typicalStep = Median(steps);
    const int typicalBend = Median(bends);
    EXPECT_LE(std::abs(s[0] - s[n - 1]), typicalStep);
    EXPECT_LE(std::abs(s[0] - (2 * s[n - 1] - s[n - 2])), typicalBend);
    EXPECT_LE(std::abs(s[1] - (2 * s[0] - s[n - 1])), typicalBend);
}

}  // namespace
