// The saver on Wayland, with no X display at all: under weston's headless
// compositor, which has no seat (no keyboard, no pointer), and under weston
// nested in an X server of the test's own, which has one. Whatever the
// display, the program never dies by a signal: it says why it cannot run,
// in one line, or runs through SDL's Wayland video and says that the
// session is not locked; with password protection on it does not start.
#include <gtest/gtest.h>

#include <cstdlib>

#include "saver_session.h"

namespace e2e {
namespace {

class OnWeston : public SaverSession {
protected:
    OnWeston() : SaverSession(std::vector<std::string>{"800x600x24"}) {}

    // Starts weston with `backend`; false, saying why, when it cannot start.
    bool StartWeston(const std::string& backend, std::string& whyNot) {
        if (desktop::Run({"sh", "-c", "command -v weston"}).empty()) {
            whyNot = "weston is not installed (scripts/setup.sh installs it)";
            return false;
        }
        Env env{{"XDG_RUNTIME_DIR", dir.Make("run").string()}};
        std::vector<std::string> unset{"WAYLAND_DISPLAY", "WAYLAND_SOCKET"};
        if (backend == "x11")
            env["DISPLAY"] = x.Display();
        else
            unset.push_back("DISPLAY");
        weston_.emplace(Child::Start({"weston", "--backend=" + backend + "-backend.so", "--socket=wayland-test",
                                      "--width=800", "--height=600", "--idle-time=0"},
                                     env, unset, "/dev/null", (dir.Path() / "weston.err").string()));
        const auto socket = dir.Path() / "run" / "wayland-test";
        if (WaitFor([&] { return std::filesystem::exists(socket) || !weston_->Running(); }, 10s) &&
            weston_->Running()) {
            std::this_thread::sleep_for(500ms);   // its shell up
            return true;
        }
        whyNot = "weston did not start: " + ReadFile(dir.Path() / "weston.err");
        return false;
    }

    // A session with a Wayland display and no X one.
    Child KorvaneOnWayland(const std::string& arg) {
        Env env = Environment({{"WAYLAND_DISPLAY", "wayland-test"}});
        env.erase("DISPLAY");
        // SDL's renderer on Wayland loads the EGL driver's libraries and
        // unloads them as it quits; what they leak then has no module left
        // to name it by, and no suppression can reach it. The leaks of our
        // own code are looked for by every other run.
        const char* lsan = std::getenv("LSAN_OPTIONS");
        env["LSAN_OPTIONS"] = std::string(lsan ? lsan : "") + ":detect_leaks=0";
        return Child::Start({kKorvane, arg}, env, {"DISPLAY"}, (dir.Path() / "korvane.out").string(),
                            (dir.Path() / "korvane.err").string());
    }

    std::optional<Child> weston_;
};

size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(OnWeston, WithoutASeatEitherModeSaysSoInOneLineAndEndsWithTheNoDisplayStatus) {
    std::string whyNot;
    if (!StartWeston("headless", whyNot)) GTEST_SKIP() << whyNot;
    for (const char* mode : {"/s", "/c"}) {
        SCOPED_TRACE(mode);
        Child korvane = KorvaneOnWayland(mode);
        EXPECT_EQ(korvane.ExitCode(kPatience), 2) << "a status of its own, not a signal; " << Stderr();
        const std::string said = Stderr();
        EXPECT_EQ(Lines(said), 1u) << said;
        EXPECT_TRUE(Has(said, "korvane: no display: the Wayland display has no seat")) << said;
    }
}

TEST_F(OnWeston, TheSaverRunsSayingOnceThatTheSessionIsNotLockedAndEndsOnAMove) {
    std::string whyNot;
    if (!StartWeston("x11", whyNot)) GTEST_SKIP() << whyNot;
    WriteFile(ControlIni(), "[ScreenSaver.Zadivor]\nSound=0\nPWProtected=0\n");
    Child saver = KorvaneOnWayland("/s");
    ASSERT_TRUE(WaitFor([&] { return Has(Stderr(), "cannot be locked") || !saver.Running(); }, kPatience));
    // The pointer's first report, where the compositor shows the saver's
    // surface under it, is no move.
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(saver.Running()) << "nothing moved; " << Stderr();
    // A move of the pointer of the X display weston runs in reaches the
    // saver through the compositor, and ends it.
    for (const char* to : {"100", "200", "300"}) {
        x.Xdotool({"mousemove", to, to});
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
    EXPECT_EQ(Stderr(), "korvane: a Wayland session cannot be locked by a client: other programs still get the input\n");
}

TEST_F(OnWeston, WithPasswordProtectionTheSaverDoesNotPretendToGuardTheScreen) {
    std::string whyNot;
    if (!StartWeston("x11", whyNot)) GTEST_SKIP() << whyNot;
    ProtectWithAbc();
    Child saver = KorvaneOnWayland("/s");
    EXPECT_EQ(saver.ExitCode(kPatience), 3) << Stderr();
    EXPECT_EQ(Stderr(),
              "korvane: a Wayland session cannot be locked by a client: other programs still get the input\n"
              "korvane: password protection is on, and a password prompt here would guard nothing: the saver does "
              "not start\n");
}

TEST_F(OnWeston, TheConfigurationDialogRunsWithNothingToSay) {
    std::string whyNot;
    if (!StartWeston("x11", whyNot)) GTEST_SKIP() << whyNot;
    Child dialog = KorvaneOnWayland("/c");
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(dialog.Running()) << Stderr();
    dialog.Signal(SIGTERM);
    EXPECT_EQ(dialog.ExitCode(kPatience), 1) << "closed as its Cancel closes it; " << Stderr();
    EXPECT_EQ(Stderr(), "");
}

}  // namespace
}  // namespace e2e
