// The saver as a user meets it: the real binary on a private 1920 × 1080
// X server, with a fresh configuration and runtime folder.
#pragma once

#include <gtest/gtest.h>

#include "test_support/e2e/desktop.h"

namespace e2e {

using namespace desktop;
using namespace std::chrono_literals;

inline const std::string kKorvane = KORVANE_BINARY_DIR "/korvane";


// Colours of the flash frames on the screen.
inline const char* const kBlack = "#000000";
inline const char* const kWhite = "#FFFFFF";
inline const char* const kGrey = "#C0C0C0";
inline const char* const kYellow = "#FFFF00";

// The active caption: nothing else draws it (the flashes never do), so it
// shows that a dialog is up and active, and its area which one.
inline const char* const kActiveCaption = "#000080";

// "abc" as the encoding stores it, worked out by hand in the encoding tests.
inline const char* const kAbcStored = "*(C";

// The executable's own statuses.
inline constexpr int kNoDisplayStatus = 2;
inline constexpr int kPlatformFailureStatus = 3;

// How long a process may take before the test calls it hung; generous on
// purpose, since tests run side by side on a loaded machine. Speed is
// measured by the benchmarks, not here.
inline constexpr auto kPatience = 10s;

class SaverSession : public ::testing::Test {
protected:
    SaverSession() : x(1920, 1080) {}
    // A display of other screens ("WxHxDEPTH" each).
    explicit SaverSession(const std::vector<std::string>& screens) : x(screens) {}

    TempDir dir;
    Xvfb x;

    std::filesystem::path ConfigHome() const { return dir.Path() / "config"; }
    std::filesystem::path ControlIni() const { return ConfigHome() / "korvane" / "control.ini"; }

    Env Environment(Env extra = {}) const {
        Env env = x.Environment();
        env["XDG_CONFIG_HOME"] = dir.Make("config").string();
        env["XDG_RUNTIME_DIR"] = dir.Make("run").string();
        env["HOME"] = dir.Make("home").string();
        env["SDL_AUDIODRIVER"] = "dummy";   // no sound from tests that are not about sound
        for (auto& [k, v] : extra) env[k] = v;
        return env;
    }

    Child Korvane(const std::string& arg, Env extra = {}, const std::string& name = "korvane") {
        return Child::Start({kKorvane, arg}, Environment(std::move(extra)), {},
                            (dir.Path() / (name + ".out")).string(), (dir.Path() / (name + ".err")).string());
    }
    // Password protection on, with "abc" (typed in any case) the password.
    void ProtectWithAbc() const {
        WriteFile(ControlIni(), std::string("[ScreenSaver.Zadivor]\nSound=0\nPWProtected=1\n[ScreenSaver]\nPassword=") +
                                    kAbcStored + "\n");
    }
    std::string Stderr(const std::string& name = "korvane") const { return ReadFile(dir.Path() / (name + ".err")); }

    // Waits until the screen is covered: black where the root's stipple was.
    bool Covered(Child& saver, int screen = 0) {
        auto until = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < until && saver.Running()) {
            if (Share(x.ColourCounts(dir.Path(), {}, screen), kBlack) > 0.9) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // Covered, then settled: the pointer's first position is taken from the
    // first pointer message, which the window's appearance sends.
    ::testing::AssertionResult Started(Child& saver) {
        if (!Covered(saver)) return ::testing::AssertionFailure() << "the saver never covered the screen; " << Stderr();
        std::this_thread::sleep_for(300ms);
        return ::testing::AssertionSuccess();
    }
};

}  // namespace e2e
