// sndPlaySound on the headless backend, whose clock is virtual and which
// records what the mixer renders as the clock moves (44100 stereo frames a
// second from the clock's start).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "win16/headless.h"
#include "test_support/win16/mmsystem/wave_builder.h"
#include "windows.h"

using namespace wavetest;

namespace {

// Samples (two a frame) the backend records from the clock's start to `ms`.
size_t SamplesAt(uint64_t ms) { return size_t(ms * 44100 / 1000) * 2; }

// Our sound's format: 8-bit mono at 11025 Hz, `frames` samples counting up.
std::vector<uint8_t> EightBitMono(size_t frames, uint8_t first = 1) {
    // The format is the WaveSpec's own default. The count wraps after 255, so long sounds repeat
    // their values every 256 samples.
    WaveSpec shape;
    for (size_t i = 0; i < frames; ++i) shape.data.push_back(uint8_t(first + i));
    return BuildWave(shape);
}

// The samples alternate left and right. The rate is that of the mix, so they should be heard
// exactly as given.
std::vector<uint8_t> SixteenBitStereo(const std::vector<int16_t>& samples) {
    WaveSpec shape;
    shape.channels = 2;
    shape.bits = 16;
    shape.rate = 44100;
    shape.data = S16Bytes(samples);
    return BuildWave(shape);
}

// What an 8-bit mono 11025 Hz sound sounds like at the mix rate.
std::vector<int16_t> Mixed(const std::vector<uint8_t>& wave) {
    // The data size is read from the file's header, low byte first. Three of its bytes are enough
    // for the short sounds used here.
    uint32_t size = wave[kDataSizeAt] | wave[kDataSizeAt + 1] << 8 | wave[kDataSizeAt + 2] << 16;
    std::vector<int16_t> out;
    // Eight values for each byte: four mix frames, as 44100 is four times 11025, on two channels.
    for (size_t i = kDataAt; i < kDataAt + size; ++i) out.insert(out.end(), 8, int16_t((wave[i] - 128) * 256));
    return out;
}

// With SND_MEMORY the name argument is the address of a whole wave file. The pointer is only good
// while the vector lives and keeps its size, so the tests hold each wave in a local.
LPCSTR Memory(const std::vector<uint8_t>& wave) { return reinterpret_cast<LPCSTR>(wave.data()); }

// SND_LOOP needs SND_ASYNC beside it; SND_NODEFAULT asks for no other sound in place of one that
// cannot be played.
constexpr UINT kLoop = SND_ASYNC | SND_NODEFAULT | SND_MEMORY | SND_LOOP;

// The test body calls sndPlaySound itself, with an empty module started in direct mode and no
// window or message loop. Time passes when a test calls Advance or when a synchronous sound
// sleeps, and the audio recorded meanwhile is compared sample by sample.
class SndPlaySound : public ::testing::Test {
protected:
    // The options are needed when the driver is constructed, so a lambda called on the spot fills
    // them in.
    win16::headless::Driver driver{[] {
        win16::headless::Options o;
        o.direct = true;
        return o;
    }()};
    void SetUp() override { driver.StartDirect(win16::ModuleImage{}); }

    // The samples recorded from clock time `fromMs` on.
    std::vector<int16_t> HeardFrom(uint64_t fromMs) const {
        const auto& all = driver.RecordedAudio();
        size_t at = SamplesAt(fromMs);
        // A time at or past the end of the recording gives an empty vector.
        return at < all.size() ? std::vector<int16_t>(all.begin() + long(at), all.end()) : std::vector<int16_t>{};
    }
    bool Playing() const { return driver.CurrentAccounting().soundPlaying; }
};

TEST_F(SndPlaySound, LoopsOurFormatSeamlesslyUntilStopped) {
    std::vector<uint8_t> wave = EightBitMono(1103);   // 100 ms and a bit
    std::vector<int16_t> loop = Mixed(wave);
    ASSERT_EQ(loop.size(), 1103u * 8);
    ASSERT_TRUE(sndPlaySound(Memory(wave), kLoop));
    EXPECT_TRUE(Playing());
    // 250 ms are 22050 values and the loop has 8824, so the sound comes round twice and stops in
    // its third turn.
    driver.Advance(250);
    std::vector<int16_t> heard = HeardFrom(0);
    ASSERT_EQ(heard.size(), SamplesAt(250));
    for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], loop[i % loop.size()]) << i;
    EXPECT_TRUE(Playing()) << "a loop plays on past its length";

    // A null name stops what is playing.
    EXPECT_TRUE(sndPlaySound(nullptr, 0));
    EXPECT_FALSE(Playing());
    driver.Advance(50);
    std::vector<int16_t> after = HeardFrom(250);
    ASSERT_EQ(after.size(), SamplesAt(300) - SamplesAt(250));
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(SndPlaySound, PlaysSixteenBitStereoOnceThenSilence) {
    std::vector<int16_t> samples;
    // The left channel is positive and rising, the right negative and falling, so swapped or mixed
    // channels cannot match.
    for (int i = 0; i < 441 * 2; ++i) samples.push_back(int16_t(i % 2 ? -1000 - i : 1000 + i));   // 10 ms
    std::vector<uint8_t> wave = SixteenBitStereo(samples);
    ASSERT_TRUE(sndPlaySound(Memory(wave), SND_ASYNC | SND_MEMORY));
    driver.Advance(5);
    EXPECT_TRUE(Playing());
    // 20 ms in all, twice the sound's length: the first 882 values are the sound and the other 882
    // must be silence.
    driver.Advance(15);
    EXPECT_FALSE(Playing());
    std::vector<int16_t> heard = HeardFrom(0);
    ASSERT_EQ(heard.size(), SamplesAt(20));
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), heard.begin())) << "left and right kept apart";
    EXPECT_TRUE(std::all_of(heard.begin() + long(samples.size()), heard.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(SndPlaySound, ANewSoundReplacesTheOldOne) {
    std::vector<uint8_t> first = EightBitMono(2000, 10), second = EightBitMono(300, 200);
    ASSERT_TRUE(sndPlaySound(Memory(first), kLoop));
    driver.Advance(100);
    ASSERT_TRUE(sndPlaySound(Memory(second), SND_ASYNC | SND_MEMORY));
    // The second sound lasts about 27 ms, so 40 ms leave room to hear whether the first loop
    // starts again.
    driver.Advance(40);
    std::vector<int16_t> heard = HeardFrom(100);
    std::vector<int16_t> want = Mixed(second);
    ASSERT_GE(heard.size(), want.size());
    EXPECT_TRUE(std::equal(want.begin(), want.end(), heard.begin())) << "the second from its start";
    EXPECT_TRUE(std::all_of(heard.begin() + long(want.size()), heard.end(), [](int16_t s) { return s == 0; }))
        << "and the first does not come back";
}

TEST_F(SndPlaySound, ADamagedSoundIsRefusedAndTheOneThatPlaysGoesOn) {
    std::vector<uint8_t> good = EightBitMono(500);
    ASSERT_TRUE(sndPlaySound(Memory(good), kLoop));
    std::vector<uint8_t> damaged = EightBitMono(500);
    // The header now claims 5000 bytes of data where 500 follow.
    Poke32(damaged, kDataSizeAt, 5000);   // past the end
    EXPECT_FALSE(sndPlaySound(Memory(damaged), kLoop));
    std::vector<uint8_t> notWave(64, 'x');
    EXPECT_FALSE(sndPlaySound(Memory(notWave), kLoop));
    EXPECT_TRUE(Playing());
    driver.Advance(20);
    std::vector<int16_t> heard = HeardFrom(0), want = Mixed(good);
    // 20 ms are less than one turn of the loop, so the comparison runs over what was heard and not
    // over the whole sound. A restart or a gap from the refused calls would show here.
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), want.begin()));
}

TEST_F(SndPlaySound, NoStopRefusesWhileASoundPlays) {
    std::vector<uint8_t> wave = EightBitMono(1103);   // 100 ms
    ASSERT_TRUE(sndPlaySound(Memory(wave), SND_ASYNC | SND_MEMORY));
    EXPECT_FALSE(sndPlaySound(Memory(wave), SND_ASYNC | SND_MEMORY | SND_NOSTOP));
    // With SND_NOSTOP even the null name, which would otherwise stop the sound, is refused.
    EXPECT_FALSE(sndPlaySound(nullptr, SND_NOSTOP));
    EXPECT_TRUE(Playing());
    // 1103 samples last slightly over 100 ms and the length is rounded up, so 101 is the first
    // millisecond at which the sound is over.
    driver.Advance(101);
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(sndPlaySound(Memory(wave), SND_ASYNC | SND_MEMORY | SND_NOSTOP));
}

// Nothing here calls Advance: the call itself moves the virtual clock by 2205 / 11025 s, which is
// 200 ms. The recording then holds the sound exactly, with no silence after it.
TEST_F(SndPlaySound, ASynchronousSoundReturnsWhenItHasPlayed) {
    std::vector<uint8_t> wave = EightBitMono(2205);   // 200 ms
    uint64_t before = driver.NowMs();
    ASSERT_TRUE(sndPlaySound(Memory(wave), SND_SYNC | SND_MEMORY));
    EXPECT_EQ(driver.NowMs() - before, 200u) << "the task slept on the clock for the sound's length";
    EXPECT_FALSE(Playing());
    std::vector<int16_t> heard = HeardFrom(0), want = Mixed(wave);
    EXPECT_EQ(heard, want);
}

// Without SND_ASYNC the call waits for the sound's end, which a loop does not have. The clock
// still at 0 shows that it was refused before any waiting.
TEST_F(SndPlaySound, ASynchronousLoopIsRefused) {
    std::vector<uint8_t> wave = EightBitMono(100);
    EXPECT_FALSE(sndPlaySound(Memory(wave), SND_MEMORY | SND_LOOP));
    EXPECT_FALSE(Playing());
    EXPECT_EQ(driver.NowMs(), 0u);
}

TEST_F(SndPlaySound, PlaysAWaveFileByItsPath) {
    std::vector<uint8_t> wave = EightBitMono(441);
    std::string path = driver.WindowsDirectory() + "/chime.wav";
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is played.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wave.data()), long(wave.size()));
    ASSERT_TRUE(sndPlaySound(path.c_str(), SND_ASYNC));
    driver.Advance(10);
    std::vector<int16_t> heard = HeardFrom(0), want = Mixed(wave);
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), want.begin()));

    std::string damaged = driver.WindowsDirectory() + "/short.wav";
    // 30 bytes end inside the header, before any sample.
    std::ofstream(damaged, std::ios::binary).write(reinterpret_cast<const char*>(wave.data()), 30);
    EXPECT_FALSE(sndPlaySound(damaged.c_str(), SND_ASYNC));
    EXPECT_FALSE(sndPlaySound((driver.WindowsDirectory() + "/missing.wav").c_str(), SND_ASYNC));
    EXPECT_FALSE(sndPlaySound(driver.WindowsDirectory().c_str(), SND_ASYNC)) << "a folder";
    EXPECT_FALSE(sndPlaySound("SystemAsterisk", SND_ASYNC)) << "sound names are not looked up";
}

// The fault is used up by the first call, so the same call made again succeeds.
TEST_F(SndPlaySound, AFailureInjectedByTheTestIsAFailure) {
    driver.InjectFault({"sndPlaySound", "", 1});
    std::vector<uint8_t> wave = EightBitMono(100);
    EXPECT_FALSE(sndPlaySound(Memory(wave), kLoop));
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(sndPlaySound(Memory(wave), kLoop));
}

// A plain TEST without the fixture, so no driver has started a platform; the call must come back
// with a failure.
TEST(SndPlaySoundWithoutPlatform, Fails) {
    std::vector<uint8_t> wave = EightBitMono(100);
    EXPECT_FALSE(sndPlaySound(Memory(wave), kLoop));
}

}  // namespace
