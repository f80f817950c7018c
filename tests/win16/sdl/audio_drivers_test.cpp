/*
 * Checks how the backend decides which audio drivers are worth trying, without needing any sound
 * hardware. The tests on a Places fixture build a scratch folder and ask whether ALSA or a sound
 * server could be reached through the files in it. Others set environment variables and look at
 * the places that OfThisSystem derives from them, with an Environment object putting the old
 * values back. The last test covers the final step, where the list of built-in drivers is filtered
 * into a comma-separated string.
 */
#include "win16/backend/sdl/audio_drivers.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <optional>

using namespace win16::native;
namespace fs = std::filesystem;

namespace {

// Variables of the environment a test sets, put back as they were after it.
class Environment {
public:
    // Must be constructed before the first Set, since it records the values found at that moment.
    // They are copied into strings because a later setenv or unsetenv may invalidate what getenv
    // returned. An unset variable is kept as nullopt, apart from one set to an empty string. The
    // loop reads names_, as the parameter has been moved from.
    explicit Environment(std::vector<const char*> names) : names_(std::move(names)) {
        for (const char* n : names_) saved_.push_back(getenv(n) ? std::optional<std::string>(getenv(n)) : std::nullopt);
    }
    // Runs on any way out of the test's scope, so a failed check does not leave changed variables
    // to later tests in the process.
    ~Environment() {
        for (size_t i = 0; i < names_.size(); ++i) Set(names_[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    // A null value removes the variable, which is not the same as setting it empty.
    static void Set(const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }

private:
    std::vector<const char*> names_;
    std::vector<std::optional<std::string>> saved_;
};

// A folder standing for /dev/snd and the configuration files, made afresh.
class Places : public ::testing::Test {
protected:
    Places() {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string and
        // not a literal.
        std::string pattern = (fs::temp_directory_path() / "korvane-alsa-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        fs::create_directories(root_ / "snd");
        fs::create_directories(root_ / "conf.d");
    }
    ~Places() override { fs::remove_all(root_); }

    // The file is empty, so the tests that use it depend on names and existence alone. The folder
    // it goes into must already exist.
    void Touch(const std::string& name) { std::ofstream(root_ / name) << ""; }
    AlsaPlaces Of() const {
        return {(root_ / "snd").string(), {(root_ / "asound.conf").string(), (root_ / "conf.d").string()}};
    }

    fs::path root_;
};

TEST_F(Places, AlsaMayReachADeviceOnlyThroughACardOrAConfiguration) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        bool mayReach;
    };
    // The empty conf.d folder exists in each of these cases, so a folder counts only once
    // something lies in it. Of the device files, only the pcm ones make a difference, whether for
    // playing or recording.
    const Case cases[] = {
        {"nothing at all", {}, false},
        {"a card's control, timer and sequencer but no PCM", {"snd/controlC0", "snd/timer", "snd/seq"}, false},
        {"a card that plays", {"snd/controlC0", "snd/pcmC0D0p"}, true},
        {"a card that only records", {"snd/pcmC1D0c"}, true},
        {"a configuration file of the system's", {"asound.conf"}, true},
        {"a plugin's configuration in the folder", {"conf.d/50-server.conf"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so what the last one left is cleared first. Removing a file
        // that is not there is no error.
        for (const auto& entry : fs::directory_iterator(root_ / "snd")) fs::remove(entry);
        for (const auto& entry : fs::directory_iterator(root_ / "conf.d")) fs::remove(entry);
        fs::remove(root_ / "asound.conf");
        for (const std::string& f : c.files) Touch(f);
        EXPECT_EQ(AlsaMayReachADevice(Of()), c.mayReach);
    }
}

// A place that does not exist has to count as nothing found; an exception from listing it would
// fail the test.
TEST_F(Places, MissingPlacesReachNothing) {
    AlsaPlaces places{(root_ / "no-such-folder").string(), {(root_ / "nor-this").string(), ""}};
    EXPECT_FALSE(AlsaMayReachADevice(places));
}

// A sound server may answer through any place that exists, or one named;
// only with none is the search given up.
TEST_F(Places, ASoundServerMayAnswerThroughAnyOfItsPlacesOrAName) {
    const std::vector<std::string> places = {(root_ / "pulse-native").string(), "", (root_ / "pipewire-0").string()};
    struct Case {
        const char* what;
        std::vector<std::string> files;
        bool named;
        bool mayAnswer;
    };
    const Case cases[] = {
        {"nothing", {}, false, false},
        {"another file beside them", {"asound.conf"}, false, false},
        {"the first place", {"pulse-native"}, false, true},
        {"the last place", {"pipewire-0"}, false, true},
        {"a server named, nothing there", {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also shared between cases: a file left from the one before would turn a false answer
        // into true.
        for (const char* f : {"pulse-native", "pipewire-0", "asound.conf"}) fs::remove(root_ / f);
        for (const std::string& f : c.files) Touch(f);
        EXPECT_EQ(SoundServerMayAnswer({places, c.named}), c.mayAnswer);
    }
}

TEST(SoundServerPlaces, TheRuntimeFolderAndTheEnvironmentAreLookedAt) {
    // Saves the five variables before any is changed. Four are then cleared, so that a server
    // named in the developer's own session cannot make `named` true.
    Environment environment({"XDG_RUNTIME_DIR", "PULSE_SERVER", "PIPEWIRE_REMOTE", "JACK_DEFAULT_SERVER", "AUDIODEVICE"});
    for (const char* n : {"PULSE_SERVER", "PIPEWIRE_REMOTE", "JACK_DEFAULT_SERVER", "AUDIODEVICE"})
        Environment::Set(n, nullptr);
    Environment::Set("XDG_RUNTIME_DIR", "/run/user/4242");
    const SoundServerPlaces places = SoundServerPlaces::OfThisSystem();
    EXPECT_FALSE(places.named);
    // The first two paths are built from the runtime folder set above; the other two do not depend
    // on it. Being listed is enough, and none of them has to exist.
    for (const char* p : {"/run/user/4242/pulse/native", "/run/user/4242/pipewire-0", "/run/pulse/native", "/dev/dsp"})
        EXPECT_NE(std::find(places.places.begin(), places.places.end(), p), places.places.end()) << p;
    for (const char* n : {"PULSE_SERVER", "PIPEWIRE_REMOTE"}) {
        SCOPED_TRACE(n);
        Environment::Set(n, "tcp:elsewhere");
        EXPECT_TRUE(SoundServerMayAnswer(SoundServerPlaces::OfThisSystem()));
        Environment::Set(n, "");
        // Only `named` is checked, because a real sound server on the machine could still make
        // SoundServerMayAnswer true. Leaving the variable empty also lets the next name be tested
        // by itself.
        EXPECT_FALSE(SoundServerPlaces::OfThisSystem().named) << "set but empty names nothing";
    }
}

TEST(AlsaPlaces, TheUsersOwnConfigurationsAreAmongThePlaces) {
    struct Case {
        const char* what;
        const char* home;
        const char* configHome;
        const char* configPath;
        // Places that must be in the list, which may hold others too.
        std::vector<std::string> among;
    };
    // Without XDG_CONFIG_HOME the folder is .config under the home, so /h gives
    // /h/.config/alsa/asoundrc; with it set to /c the file is /c/alsa/asoundrc. ALSA_CONFIG_PATH
    // is split at its colons.
    const Case cases[] = {
        {"home alone", "/h", nullptr, nullptr, {"/h/.asoundrc", "/h/.config/alsa/asoundrc"}},
        {"a configuration folder of its own", "/h", "/c", nullptr, {"/h/.asoundrc", "/c/alsa/asoundrc"}},
        {"no home", nullptr, "/c", nullptr, {"/c/alsa/asoundrc"}},
        {"a path of several files", "/h", nullptr, "/a.conf:/b.conf", {"/a.conf", "/b.conf"}},
    };
    Environment environment({"HOME", "XDG_CONFIG_HOME", "ALSA_CONFIG_PATH"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three are set or removed for each case, so no value carries over from the one
        // before.
        Environment::Set("HOME", c.home);
        Environment::Set("XDG_CONFIG_HOME", c.configHome);
        Environment::Set("ALSA_CONFIG_PATH", c.configPath);
        AlsaPlaces places = AlsaPlaces::OfThisSystem();
        EXPECT_EQ(places.devices, "/dev/snd");
        for (const std::string& place : c.among)
            EXPECT_NE(std::find(places.configurations.begin(), places.configurations.end(), place),
                      places.configurations.end())
                << place;
        EXPECT_NE(std::find(places.configurations.begin(), places.configurations.end(), "/etc/asound.conf"),
                  places.configurations.end());
    }
}

TEST(AudioDrivers, StandInsAreNeverTriedAndAlsaOnlyWhenItMayReachADevice) {
    // The order given is the order kept. "disk" and "dummy" drop out whatever the flag, since SDL
    // can open them with no sound device present, while "alsa" stays only when the flag is true.
    const std::vector<std::string_view> built = {"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"};
    EXPECT_EQ(AudioDriversToTry(built, true), "pulseaudio,alsa,sndio,pipewire,dsp");
    EXPECT_EQ(AudioDriversToTry(built, false), "pulseaudio,sndio,pipewire,dsp");
    EXPECT_EQ(AudioDriversToTry({"alsa", "dummy"}, false), "") << "nothing left that could find a device";
    EXPECT_EQ(AudioDriversToTry({"alsa"}, true), "alsa");
}

}  // namespace
