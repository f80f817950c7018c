// The sound as the audio device receives it: SDL's disk audio driver
// writes what it is given, signed 16-bit stereo at 44100 Hz, to a file.
#include "test_support/e2e/saver_session.h"

#include <cstring>
#include <optional>

#include "win16/backend/sdl/audio_drivers.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::vector<int16_t> Samples(const std::string& bytes) {
    std::vector<int16_t> v(bytes.size() / 2);
    if (!v.empty()) std::memcpy(v.data(), bytes.data(), v.size() * 2);
    return v;
}

// What our sound should sound like at the device: each 8-bit sample of
// the WAVE's data chunk, centred and scaled to 16 bits, played four times
// (11025 Hz to 44100 Hz) on both channels.
std::vector<int16_t> ExpectedLoop() {
    std::string wave = ReadFile(KORVANE_SOURCE_DIR "/resources/sound.wav");
    size_t data = wave.find("data");
    EXPECT_NE(data, std::string::npos);
    uint32_t size = 0;
    std::memcpy(&size, wave.data() + data + 4, 4);
    std::vector<int16_t> loop;
    for (uint32_t i = 0; i < size; ++i) {
        auto s = int16_t((uint8_t(wave[data + 8 + i]) - 128) * 256);
        loop.insert(loop.end(), 8, s);
    }
    return loop;
}

// Where the loop starts in what the device heard: it may start with
// silence, and the sound starts from its beginning. Nothing but silence, or
// a start too early for the loop's own leading silence, is none.
std::optional<size_t> LoopStart(const std::vector<int16_t>& heard, const std::vector<int16_t>& loop) {
    auto start = std::find_if(heard.begin(), heard.end(), [](int16_t s) { return s != 0; });
    if (start == heard.end()) return std::nullopt;
    size_t offset = size_t(start - heard.begin());
    // A leading sample that maps to 0 would hide in the silence: step back.
    size_t lead = size_t(std::find_if(loop.begin(), loop.end(), [](int16_t s) { return s != 0; }) - loop.begin());
    if (offset < lead) return std::nullopt;
    return offset - lead;
}

// How many samples from `offset` on are the loop, sample for sample.
size_t Played(const std::vector<int16_t>& heard, size_t offset, const std::vector<int16_t>& loop) {
    size_t played = 0;
    while (offset + played < heard.size() && heard[offset + played] == loop[played % loop.size()]) ++played;
    return played;
}

class SoundSession : public SaverSession {
protected:
    std::filesystem::path Capture() const { return dir.Path() / "audio.raw"; }

    std::vector<int16_t> RunAndCapture(std::chrono::milliseconds length) {
        Child saver = Korvane("/s", {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", Capture().string()}});
        if (!Started(saver)) {
            ADD_FAILURE() << "the saver never covered the screen; " << Stderr();
            return {};
        }
        std::this_thread::sleep_for(length);
        x.Xdotool({"key", "a"});
        EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
        return Samples(ReadFile(Capture()));
    }
};

TEST_F(SoundSession, TheDeviceReceivesTheSoundLooping) {
    std::vector<int16_t> loop = ExpectedLoop();
    ASSERT_EQ(loop.size(), 29112u * 8);
    std::vector<int16_t> heard = RunAndCapture(4500ms);
    std::optional<size_t> start = LoopStart(heard, loop);
    ASSERT_TRUE(start) << "nothing but silence, or sound before the loop's beginning";
    const size_t offset = *start;
    size_t played = Played(heard, offset, loop);
    EXPECT_GT(played, loop.size() * 5 / 4) << "more than one whole loop, seamless; it broke off at sample " << played;
    EXPECT_TRUE(std::all_of(heard.begin() + long(offset + played), heard.end(), [](int16_t s) { return s == 0; }))
        << "after the sound stopped, at sample " << played << ", only silence";
}

// With the sound switched off nothing plays, and no device is opened: the
// disk device's file is never made.
TEST_F(SoundSession, WithTheSoundSwitchOffNoDeviceIsOpened) {
    WriteFile(ControlIni(), "[ScreenSaver.Zadivor]\nSound=0\n");
    std::vector<int16_t> heard = RunAndCapture(1500ms);
    EXPECT_TRUE(heard.empty()) << heard.size() << " samples";
    EXPECT_FALSE(std::filesystem::exists(Capture()));
}

// No sound card: silence, and not a word about it, whether ALSA is named or
// no driver is. With no card and no configuration of ALSA's besides the
// stock one, ALSA can reach no device, and the device is looked for without
// it (on a machine with a card or a configuration of its own it is not).
TEST_F(SaverSession, WithoutASoundCardItSaysNothing) {
    // The saver's home is a fresh folder: only the system's places count.
    win16::native::AlsaPlaces places = win16::native::AlsaPlaces::OfThisSystem();
    places.configurations = {"/etc/asound.conf", "/etc/alsa/conf.d"};
    const bool noCard = !win16::native::AlsaMayReachADevice(places);
    const Env cases[] = {
        {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CARD", "no-such-card"}},
        {{"SDL_AUDIODRIVER", ""}, {"PULSE_SERVER", (dir.Path() / "no-server").string()}},
    };
    for (const Env& env : cases) {
        SCOPED_TRACE(env.at("SDL_AUDIODRIVER").empty() ? "no driver named" : "ALSA named");
        if (env.at("SDL_AUDIODRIVER").empty() && !noCard) continue;
        Child saver = Korvane("/s", env);
        ASSERT_TRUE(Started(saver));
        std::this_thread::sleep_for(500ms);
        x.Xdotool({"key", "a"});
        EXPECT_EQ(saver.ExitCode(kPatience), 0);
        EXPECT_EQ(Stderr(), "");
    }
}

// No card, but the user's own ALSA configuration leads to a device (here a
// pipe into a file): the device is found there, with no driver named.
TEST_F(SoundSession, AnAlsaConfigurationOfTheUsersOwnIsFollowed) {
    const fs::path capture = dir.Path() / "alsa.raw";
    // The null device takes the samples as fast as they come: a few seconds'
    // worth are kept, then the pipe closes.
    WriteFile(dir.Make("home") / ".asoundrc",
              "pcm.!default { type file; slave.pcm \"null\"; format \"raw\"; file \"| head -c 800000 > " +
                  capture.string() + "\" }\n");
    Child saver = Korvane("/s", {{"SDL_AUDIODRIVER", ""}, {"PULSE_SERVER", (dir.Path() / "no-server").string()}});
    ASSERT_TRUE(Started(saver)) << Stderr();
    std::this_thread::sleep_for(1000ms);
    x.Xdotool({"key", "a"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
    std::vector<int16_t> loop = ExpectedLoop();
    std::vector<int16_t> heard = Samples(ReadFile(capture));
    std::optional<size_t> start = LoopStart(heard, loop);
    ASSERT_TRUE(start) << "nothing but silence (" << heard.size() << " samples)";
    EXPECT_GT(Played(heard, *start, loop), 100000u) << "the loop from its beginning, sample for sample";
}

}  // namespace
}  // namespace e2e
