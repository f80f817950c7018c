// What the saver loads to start: a run that draws no text never maps the
// text libraries, which are loaded when a face is first looked for; SDL is
// loaded only for a sound device, when a sound plays and a device may be
// found.
#include "test_support/e2e/saver_session.h"
#include "win16/backend/sdl/audio_drivers.h"

namespace e2e {
namespace {

TEST_F(SaverSession, TheSaverDrawingNoTextLeavesTheTextLibrariesUnloaded) {
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    std::this_thread::sleep_for(300ms);
    std::string maps = ReadFile("/proc/" + std::to_string(saver.Pid()) + "/maps");
    ASSERT_NE(maps.find("libX11"), std::string::npos) << "the map of a running saver";
    EXPECT_EQ(maps.find("libfreetype"), std::string::npos);
    EXPECT_EQ(maps.find("libfontconfig"), std::string::npos);
    x.Xdotool({"key", "a"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0);
}

// Whether nothing the saver's environment leads to could give a sound
// device: no card or configuration of ALSA's, no sound server's place.
bool NoDeviceToBeFound(const Env& env) {
    const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "PULSE_SERVER", "PIPEWIRE_REMOTE",
                           "JACK_DEFAULT_SERVER", "AUDIODEVICE", "ALSA_CONFIG_PATH"};
    std::vector<std::optional<std::string>> saved;
    for (const char* n : names) {
        saved.push_back(getenv(n) ? std::optional<std::string>(getenv(n)) : std::nullopt);
        auto it = env.find(n);
        if (it != env.end() && !it->second.empty()) setenv(n, it->second.c_str(), 1);
        else unsetenv(n);
    }
    bool none = !win16::native::AlsaMayReachADevice(win16::native::AlsaPlaces::OfThisSystem()) &&
                !win16::native::SoundServerMayAnswer(win16::native::SoundServerPlaces::OfThisSystem());
    for (size_t i = 0; i < saved.size(); ++i)
        if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
        else unsetenv(names[i]);
    return none;
}

TEST_F(SaverSession, SdlIsLoadedOnlyForASoundThatPlaysWhereADeviceMayBeFound) {
    struct Case {
        const char* what;
        bool soundOn;
        Env env;
        bool sdl;
    };
    const Case cases[] = {
        {"the sound on, a driver named", true, {{"SDL_AUDIODRIVER", "dummy"}}, true},
        {"the sound off, a driver named", false, {{"SDL_AUDIODRIVER", "dummy"}}, false},
        {"the sound on, no driver named and no device to be found", true, {{"SDL_AUDIODRIVER", ""}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.sdl && c.soundOn && !NoDeviceToBeFound(Environment(c.env))) {
            std::cout << "skipped: this machine has a card or a sound server\n";
            continue;
        }
        WriteFile(ControlIni(), std::string("[ScreenSaver.Zadivor]\nSound=") + (c.soundOn ? "1" : "0") + "\n");
        Child saver = Korvane("/s", c.env);
        ASSERT_TRUE(Started(saver));
        // The device is looked for after the first frame, on a thread.
        std::this_thread::sleep_for(700ms);
        std::string maps = ReadFile("/proc/" + std::to_string(saver.Pid()) + "/maps");
        ASSERT_NE(maps.find("libX11"), std::string::npos) << "the map of a running saver";
        EXPECT_EQ(maps.find("libSDL2") != std::string::npos, c.sdl);
        x.Xdotool({"key", "a"});
        EXPECT_EQ(saver.ExitCode(kPatience), 0);
        EXPECT_EQ(Stderr(), "");
    }
}

}  // namespace
}  // namespace e2e
