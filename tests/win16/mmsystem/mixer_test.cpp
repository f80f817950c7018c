/*
 * Checks the mixer that sits between the task and the sound device. Play puts in a sound with its
 * loop flag and the time in milliseconds, Render fills the device's buffer from it, and Playing
 * says whether it still sounds at a given time. A single sound ends either when Render has given
 * out its last sample or when its length has passed on the clock, so the tests try both ways. The
 * last test runs Render and Play on two threads at once.
 */
#include "win16/mmsystem/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <thread>

using namespace win16::mmsystem;

namespace {

// A stereo sound whose samples count up, so any slip shows.
std::vector<int16_t> Ramp(size_t frames, int16_t first = 1) {
    // Two samples a frame. Counting starts at 1 by default, as a sample of 0 would look like
    // silence.
    std::vector<int16_t> v(frames * 2);
    std::iota(v.begin(), v.end(), first);
    return v;
}

// Pulls the given number of samples as a device would, the last chunk cut to fit: 500 by 128 is
// 128, 128, 128 and 116. The buffer is filled with -7 first, so samples that Render leaves
// unwritten show up.
std::vector<int16_t> RenderInChunks(Mixer& mixer, size_t samples, size_t chunk) {
    std::vector<int16_t> out;
    std::vector<int16_t> buffer;
    while (out.size() < samples) {
        buffer.assign(std::min(chunk, samples - out.size()), int16_t{-7});
        mixer.Render(buffer);
        out.insert(out.end(), buffer.begin(), buffer.end());
    }
    return out;
}

TEST(Mixer, IsSilentUntilASoundPlays) {
    Mixer mixer;
    EXPECT_FALSE(mixer.Playing(0));
    std::vector<int16_t> out = RenderInChunks(mixer, 500, 128);
    EXPECT_EQ(out, std::vector<int16_t>(500, 0));
}

// A device is looked for only once something has played: an empty sound
// or a stop is not that, and once a sound has played it stays so.
TEST(Mixer, SaysWhetherAnythingEverPlayed) {
    Mixer mixer;
    EXPECT_FALSE(mixer.EverPlayed());
    mixer.Stop();
    mixer.Play({}, true, 0);
    EXPECT_FALSE(mixer.EverPlayed()) << "nothing to hear yet";
    mixer.Play(Ramp(10), false, 0);
    EXPECT_TRUE(mixer.EverPlayed());
    mixer.Stop();
    RenderInChunks(mixer, 100, 100);
    EXPECT_TRUE(mixer.EverPlayed()) << "the device stays wanted";
}

TEST(Mixer, PlaysASingleSoundOnceThenSilence) {
    Mixer mixer;
    std::vector<int16_t> sound = Ramp(441);
    mixer.Play(sound, false, 1000);
    EXPECT_TRUE(mixer.Playing(1000));
    // The sound has 882 samples, so it ends inside the fourth chunk of 250, and that one Render
    // must give both its tail and the silence after it.
    std::vector<int16_t> out = RenderInChunks(mixer, sound.size() + 300, 250);
    EXPECT_TRUE(std::equal(sound.begin(), sound.end(), out.begin()));
    EXPECT_TRUE(std::all_of(out.begin() + long(sound.size()), out.end(), [](int16_t s) { return s == 0; }));
    // The time is still that of the start, so only the rendering can have ended the sound.
    EXPECT_FALSE(mixer.Playing(1000)) << "played out on the device";
}

TEST(Mixer, ASingleSoundEndsOnTheClockWhenNothingPulls) {
    Mixer mixer;
    // It starts at 500 and lasts 100 ms, so 599 is its last playing millisecond. One frame more is
    // rounded up to 101.
    mixer.Play(Ramp(4410), false, 500);   // 100 ms
    EXPECT_TRUE(mixer.Playing(599));
    EXPECT_FALSE(mixer.Playing(600));
    EXPECT_EQ(DurationMs(4410), 100u);
    EXPECT_EQ(DurationMs(4411), 101u);
}

TEST(Mixer, LoopsSeamlesslyWhateverTheChunkSize) {
    // 1 and 7 split stereo frames, 882 is exactly one loop, and 5000 is cut to the 2205 samples
    // wanted, so a single Render crosses the loop's join twice.
    for (size_t chunk : {1u, 7u, 256u, 882u, 5000u}) {
        Mixer mixer;
        std::vector<int16_t> sound = Ramp(441);
        mixer.Play(sound, true, 0);
        std::vector<int16_t> out = RenderInChunks(mixer, sound.size() * 5 / 2, chunk);
        for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], sound[i % sound.size()]) << "chunk " << chunk << " at " << i;
        EXPECT_TRUE(mixer.Playing(1'000'000));
    }
}

TEST(Mixer, StopSilencesAtOnce) {
    Mixer mixer;
    mixer.Play(Ramp(1000), true, 0);
    RenderInChunks(mixer, 100, 100);
    mixer.Stop();
    EXPECT_FALSE(mixer.Playing(0));
    EXPECT_EQ(RenderInChunks(mixer, 300, 64), std::vector<int16_t>(300, 0));
}

TEST(Mixer, ANewSoundReplacesTheOldFromItsStart) {
    Mixer mixer;
    mixer.Play(Ramp(1000, 1), true, 0);
    // 333 is odd, so the old sound is left in the middle of a frame; the new one must still begin
    // with its first left sample. Its values start at 5000, which the old one never reaches.
    RenderInChunks(mixer, 333, 333);
    std::vector<int16_t> second = Ramp(100, 5000);
    mixer.Play(second, false, 10);
    std::vector<int16_t> out = RenderInChunks(mixer, second.size(), 64);
    EXPECT_EQ(out, second);
    EXPECT_FALSE(mixer.Playing(10));
}

TEST(Mixer, AnEmptySoundIsNotPlaying) {
    Mixer mixer;
    mixer.Play({}, true, 0);
    EXPECT_FALSE(mixer.Playing(0));
    EXPECT_EQ(RenderInChunks(mixer, 10, 10), std::vector<int16_t>(10, 0));
}

// The device thread renders while the task swaps sounds: every sample it
// hears belongs to one of the sounds or is silence, never freed memory.
TEST(Mixer, RendersSafelyWhileTheTaskReplacesSounds) {
    Mixer mixer;
    std::atomic<bool> done{false};
    std::atomic<long> bad{0};
    std::thread device([&] {
        std::vector<int16_t> buffer(512);
        while (!done) {
            mixer.Render(buffer);
            for (int16_t s : buffer)
                if (s != 0 && s != 111 && s != 222) ++bad;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        // The vector is a temporary, so the mixer has to keep the samples alive itself while the
        // other thread reads them. Lengths run from 64 to 113 frames, and every third sound loops.
        mixer.Play(std::vector<int16_t>(size_t(64 + i % 50) * 2, int16_t(i % 2 ? 111 : 222)), i % 3 == 0, 0);
        if (i % 7 == 0) mixer.Stop();
    }
    // This must come before the join, or the device thread would never leave its loop.
    done = true;
    device.join();
    EXPECT_EQ(bad, 0);
}

}  // namespace
