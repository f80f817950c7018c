// How the saver ends, with every kind of sound device and by every way a
// user or a session ends it: the screen shows again, the status is WinMain's,
// nothing of the instance is left behind (the next saver starts and covers
// the screen), and what the device was given reached it.
#include "test_support/e2e/saver_session.h"

#include <csignal>

namespace e2e {
namespace {

struct Ending {
    const char* name;
    Env sound;       // the sound device the saver finds
    int signal = 0;  // ended by this signal, or by a key when 0
};

std::ostream& operator<<(std::ostream& out, const Ending& e) { return out << e.name; }

class Endings : public SaverSession, public ::testing::WithParamInterface<Ending> {
protected:
    Env Sound() {
        Env env = GetParam().sound;
        // The disk device writes what it is given to this file.
        if (env.count("SDL_AUDIODRIVER") && env["SDL_AUDIODRIVER"] == "disk")
            env["SDL_DISKAUDIOFILE"] = (dir.Path() / "audio.raw").string();
        return env;
    }
    // Instance files left in the runtime folder.
    int InstanceFiles() {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "run"))
            if (entry.path().extension() == ".instance") ++n;
        return n;
    }
};

TEST_P(Endings, GiveTheScreenBackAndLeaveNothingBehind) {
    Child saver = Korvane("/s", Sound(), "first");
    ASSERT_TRUE(Started(saver)) << Stderr("first");
    EXPECT_EQ(InstanceFiles(), 1);
    std::this_thread::sleep_for(500ms);   // the sound device opens once the first frame is up
    if (GetParam().signal)
        saver.Signal(GetParam().signal);
    else
        x.Xdotool({"key", "a"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr("first");
    EXPECT_EQ(Stderr("first"), "");
    EXPECT_LT(Share(x.ColourCounts(dir.Path()), kBlack), 0.9) << "the root shows again";
    EXPECT_EQ(InstanceFiles(), 0);
    if (Sound().count("SDL_DISKAUDIOFILE")) {
        // Half a second and more of sound, whole frames of it, written out.
        auto bytes = std::filesystem::file_size(dir.Path() / "audio.raw");
        EXPECT_GT(bytes, 44100u * 4 / 2);
        EXPECT_EQ(bytes % 4, 0u);
    }

    // The next saver is no second instance: it covers the screen.
    Child next = Korvane("/s", Sound(), "next");
    EXPECT_TRUE(Started(next)) << Stderr("next");
    x.Xdotool({"key", "a"});
    EXPECT_EQ(next.ExitCode(kPatience), 0) << Stderr("next");
}

const Env kRealTimeDevice = {{"SDL_AUDIODRIVER", "dummy"}};
const Env kRecordingDevice = {{"SDL_AUDIODRIVER", "disk"}};
const Env kNoDevice = {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CARD", "no-such-card"}};

INSTANTIATE_TEST_SUITE_P(SoundDevices, Endings,
                         ::testing::Values(Ending{"KeyWithARealTimeDevice", kRealTimeDevice},
                                           Ending{"KeyWithARecordingDevice", kRecordingDevice},
                                           Ending{"KeyWithoutADevice", kNoDevice},
                                           Ending{"SigtermWithARealTimeDevice", kRealTimeDevice, SIGTERM},
                                           Ending{"SigtermWithoutADevice", kNoDevice, SIGTERM}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace e2e
