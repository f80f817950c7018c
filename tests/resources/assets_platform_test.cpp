// The committed assets as the platform reads them.
#include <gtest/gtest.h>

#include "assets_reading.h"
#include "win16/mmsystem/wave_file.h"

namespace {

using namespace asset_test;

TEST(AssetsOnThePlatform, TheSoundPlayerReadsTheWholeSound) {
    const std::vector<uint8_t> file = ReadBytes(CommittedResource("sound.wav"));
    ASSERT_EQ(file.size(), 29156u);
    ASSERT_TRUE(win16::mmsystem::DeclaredWaveSize(file.data()).has_value());
    EXPECT_EQ(*win16::mmsystem::DeclaredWaveSize(file.data()), file.size());
    const auto sound = win16::mmsystem::ParseWave(file);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->sampleRate, 11025u);
    EXPECT_EQ(sound->channels, 1u);
    EXPECT_EQ(sound->bitsPerSample, 8u);
    EXPECT_EQ(sound->Frames(), 29112u);
    EXPECT_EQ(sound->samples.data(), file.data() + 44);
}

}  // namespace
