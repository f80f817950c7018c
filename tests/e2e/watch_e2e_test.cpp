// korvane --watch on a private X server: the server's own screen saver
// (`xset s activate`) starts the saver, a key ends it and the watcher waits
// again; one watcher a display; a signal ends the watcher and its saver with
// the screen given back; and a saver killed while it locks the screen is
// started again over the watcher's cover, with another client looking at
// the screen and trying for the input all along.
#include <fstream>

#include "test_support/e2e/lock_session.h"
// After the test framework: Xlib's macros would clash with it.
#include <X11/extensions/scrnsaver.h>

namespace e2e {
namespace {

class Watch : public LockSession {
protected:
    // The saver's windows come and go while the test looks at them: a
    // window gone between listing and asking is an error to pass over, not
    // a reason for Xlib to end the test's process.
    Watch() { XSetErrorHandler([](Display*, XErrorEvent*) { return 0; }); }
    ~Watch() override {
        if (watcher_ && watcher_->Running()) {
            watcher_->Signal(SIGTERM);
            watcher_->Wait(kPatience);
        }
    }

    Child& StartWatcher() {
        watcher_.emplace(Child::Start({kKorvane, "--watch"}, Environment(), {}, (dir.Path() / "watch.out").string(),
                                      (dir.Path() / "watch.err").string()));
        // Up once it holds the display: a second watcher is refused.
        EXPECT_TRUE(WaitFor([&] { return WatcherOwnsSelection(); }, kPatience)) << WatchErr();
        return *watcher_;
    }
    // A watcher holds the display: the selection watchers take has an owner.
    bool WatcherOwnsSelection() {
        Display* d = XOpenDisplay(x.Display().c_str());
        if (!d) return false;
        bool owned = XGetSelectionOwner(d, XInternAtom(d, "_KORVANE_WATCHER", False)) != 0;
        XCloseDisplay(d);
        return owned;
    }
    std::string WatchErr() const { return ReadFile(dir.Path() / "watch.err"); }
    void Activate() { x.Tool({"xset", "s", "activate"}); }
    // What the server's saver is now: on, and with a window of the watcher's
    // in place of its own blanking (ScreenSaverExternal).
    std::pair<int, int> ServersSaver() {
        Display* d = XOpenDisplay(x.Display().c_str());
        if (!d) return {-1, -1};
        XScreenSaverInfo* info = XScreenSaverAllocInfo();
        std::pair<int, int> seen{-1, -1};
        if (XScreenSaverQueryInfo(d, DefaultRootWindow(d), info)) seen = {info->state, info->kind};
        XFree(info);
        XCloseDisplay(d);
        return seen;
    }

    // The watcher's saver: its one child process.
    std::optional<pid_t> Saver() const {
        const std::string pid = std::to_string(watcher_->Pid());
        std::ifstream in("/proc/" + pid + "/task/" + pid + "/children");
        pid_t child = 0;
        if (in >> child) return child;
        return std::nullopt;
    }
    // The saver's own window is up: a viewable top-level window named as
    // the saver names its windows (the cover is named otherwise).
    bool SaverWindowUp() {
        Display* d = XOpenDisplay(x.Display().c_str());
        if (!d) return false;
        ::Window root, parent, *children = nullptr;
        unsigned n = 0;
        bool up = false;
        if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
            for (unsigned i = 0; i < n && !up; ++i) {
                XWindowAttributes a;
                char* name = nullptr;
                if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
                    XFetchName(d, children[i], &name) && name) {
                    up = std::string(name) == "korvane";
                    XFree(name);
                }
            }
            if (children) XFree(children);
        }
        XCloseDisplay(d);
        return up;
    }
    // What the screen shows once `saver` is killed with the watcher stopped,
    // so that the watcher can do nothing about it; the watcher goes on after.
    std::map<std::string, long> ShownOnceKilled(pid_t saver) {
        kill(watcher_->Pid(), SIGSTOP);
        kill(saver, SIGKILL);
        // Its parent stopped, the saver stays a zombie once it is dead.
        EXPECT_TRUE(WaitFor(
            [&] { return ReadFile("/proc/" + std::to_string(saver) + "/stat").find(") Z") != std::string::npos; },
            kPatience));
        std::this_thread::sleep_for(100ms);
        auto shown = ScreenColours(x.Display(), 0, 0, 0, 1920, 1080);
        kill(watcher_->Pid(), SIGCONT);
        return shown;
    }
    // A saver of the watcher's other than `other`, once it runs.
    std::optional<pid_t> NewSaver(std::optional<pid_t> other = {}) {
        std::optional<pid_t> found;
        WaitFor([&] { return (found = Saver()) && found != other; }, kPatience);
        return found != other ? found : std::nullopt;
    }
    // The desktop shows again: the root's stipple, a quarter of it white.
    bool Uncovered() {
        return WaitFor([&] { return Share(x.ColourCounts(dir.Path()), kWhite) > 0.2; }, kPatience, 50ms);
    }

    std::optional<Child> watcher_;
};

TEST_F(Watch, TheServersSaverStartsTheSaverAndAKeyEndsItUntilTheNextTime) {
    Child& watcher = StartWatcher();
    for (int round = 0; round < 2; ++round) {
        Activate();
        ASSERT_TRUE(Covered(watcher)) << "round " << round << "; " << WatchErr();
        auto saver = NewSaver();
        ASSERT_TRUE(saver) << WatchErr();
        EXPECT_EQ(ServersSaver(), std::make_pair(ScreenSaverOn, ScreenSaverExternal)) << "the server blanks it";
        std::this_thread::sleep_for(300ms);
        x.Xdotool({"key", "x"});
        EXPECT_TRUE(WaitFor([&] { return !Saver(); }, kPatience)) << "the saver did not end on a key";
        EXPECT_TRUE(Uncovered()) << "round " << round;
        EXPECT_TRUE(watcher.Running()) << WatchErr();
    }
    watcher.Signal(SIGTERM);
    EXPECT_EQ(watcher.ExitCode(kPatience), 0) << WatchErr();
    EXPECT_EQ(WatchErr(), "");
}

TEST_F(Watch, OneWatcherADisplay) {
    Child& first = StartWatcher();
    Child second = Child::Start({kKorvane, "--watch"}, Environment(), {}, "/dev/null", (dir.Path() / "second.err").string());
    EXPECT_EQ(second.ExitCode(kPatience), kPlatformFailureStatus);
    std::string said = ReadFile(dir.Path() / "second.err");
    EXPECT_NE(said.find("another watcher"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(first.Running());
    // The first still does its work.
    Activate();
    EXPECT_TRUE(Covered(first)) << WatchErr();
}

TEST_F(Watch, ASignalEndsTheWatcherAndItsLockedSaverWithTheScreenGivenBack) {
    ProtectWithAbc();
    for (int signal : {SIGTERM, SIGINT}) {
        Child& watcher = StartWatcher();
        Activate();
        ASSERT_TRUE(Covered(watcher)) << WatchErr();
        auto saver = NewSaver();
        ASSERT_TRUE(saver);
        std::this_thread::sleep_for(300ms);
        watcher.Signal(signal);
        EXPECT_EQ(watcher.ExitCode(kPatience), 0) << WatchErr();
        EXPECT_NE(kill(*saver, 0), 0) << "the saver outlived its watcher";
        EXPECT_TRUE(Uncovered()) << strsignal(signal);
        EXPECT_EQ(WatchErr(), "") << "a saver asked to end is not started again";
    }
}

// A saver that cannot run (here: told to use a video driver that shows
// nothing, so that it ends at once with its no-display status) is tried
// again after a pause that doubles, with the screen the user's meanwhile,
// and no more once the server's saver is over.
TEST_F(Watch, ASaverThatCannotRunIsTriedAgainAfterGrowingPauses) {
    watcher_.emplace(Child::Start({kKorvane, "--watch"}, Environment({{"SDL_VIDEODRIVER", "dummy"}}), {},
                                  (dir.Path() / "watch.out").string(), (dir.Path() / "watch.err").string()));
    ASSERT_TRUE(WaitFor([&] { return WatcherOwnsSelection(); }, kPatience));
    Activate();
    // The watcher's own lines (the saver's say why it ends, on the same stderr).
    auto lines = [&] {
        std::string said = WatchErr();
        long n = 0;
        for (size_t at = said.find("--watch: "); at != std::string::npos; at = said.find("--watch: ", at + 1)) ++n;
        return n;
    };
    ASSERT_TRUE(WaitFor([&] { return lines() >= 2; }, kPatience)) << WatchErr();
    std::string said = WatchErr();
    EXPECT_NE(said.find("could not run (it ended with status 2): trying again in 1 s"), std::string::npos) << said;
    EXPECT_NE(said.find("trying again in 2 s"), std::string::npos) << said;
    EXPECT_TRUE(Uncovered()) << "the screen stays covered while nothing guards it";
    // The server's saver over (input resets it), no further try comes.
    x.Xdotool({"mousemove", "10", "10"});
    x.Tool({"xset", "s", "reset"});
    // The try that was due (2 s after the second) would have come by now.
    const long tried = lines();
    std::this_thread::sleep_for(2500ms);
    EXPECT_EQ(lines(), tried) << "tried again after the server's saver was over: " << WatchErr();
    EXPECT_TRUE(watcher_->Running());
}

// The root grows while the watcher waits, then while the saver runs: each
// time the saver's connection dies (the watcher stopped, so that it can do
// nothing), the cover covers the root as it is now.
TEST_F(Watch, TheCoverFollowsTheRootsSize) {
    ShrinkScreen();   // the cover is made at 1024 x 768
    Child& watcher = StartWatcher();
    auto killed = [&](std::optional<pid_t> saver) {
        ASSERT_TRUE(WaitFor([&] { return SaverWindowUp(); }, kPatience));
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(Share(ShownOnceKilled(*saver), kBlack), 1.0) << "the desktop showed";
    };
    // Grown while it waits: fitted as it is mapped.
    SetMode("1920x1080");
    Activate();
    ASSERT_TRUE(Covered(watcher)) << WatchErr();
    auto saver = NewSaver();
    ASSERT_TRUE(saver);
    killed(saver);
    // Shrunk while it waits, grown while the saver runs: fitted as the root grows.
    auto next = NewSaver(saver);
    ASSERT_TRUE(next) << WatchErr();
    ASSERT_TRUE(WaitFor([&] { return SaverWindowUp(); }, kPatience));
    x.Xdotool({"key", "x"});
    ASSERT_TRUE(WaitFor([&] { return !Saver(); }, kPatience)) << WatchErr();
    SetMode("1024x768");
    Activate();
    ASSERT_TRUE(Covered(watcher)) << WatchErr();
    saver = NewSaver();
    ASSERT_TRUE(saver);
    ASSERT_TRUE(WaitFor([&] { return SaverWindowUp(); }, kPatience));
    SetMode("1920x1080");
    killed(saver);
}

TEST_F(Watch, WithoutTheServersScreenSaverItSaysSo) {
    Xvfb bare({"640x480x24"}, -1, {"-extension", "MIT-SCREEN-SAVER"});
    Env env = Environment();
    env["DISPLAY"] = bare.Display();
    Child watcher = Child::Start({kKorvane, "--watch"}, env, {}, "/dev/null", (dir.Path() / "bare.err").string());
    EXPECT_EQ(watcher.ExitCode(kPatience), kPlatformFailureStatus);
    std::string said = ReadFile(dir.Path() / "bare.err");
    EXPECT_EQ(said, "korvane: --watch: the X server has no MIT-SCREEN-SAVER extension\n");
}

// The saver is killed (as a crash ends it) while it locks the screen, with
// the probe trying for the grabs every 10 ms and looking at the whole root
// every 50 ms: the watcher's cover is shown in its place, never the desktop,
// and a new saver takes over the lock.
class WatchLock : public Watch {};

TEST_F(WatchLock, AKilledLockingSaverIsStartedAgainAndTheDesktopNeverShows) {
    ProtectWithAbc();
    ASSERT_TRUE(StartProbe());
    Child& watcher = StartWatcher();
    Activate();
    long long up = 0;
    ASSERT_TRUE(Holding(0, &up)) << WatchErr();
    auto saver = NewSaver();
    ASSERT_TRUE(saver);

    // What the server shows once the saver's connection is gone, before the
    // watcher can do anything: the cover, not the desktop.
    {
        auto shown = ShownOnceKilled(*saver);
        EXPECT_GT(Share(shown, kBlack), 0.9) << "the cover did not show";
        EXPECT_EQ(shown["#7A30E0"], 0) << "the desktop's root showed";
        EXPECT_EQ(shown["#30E07A"], 0) << "a desktop window showed";
    }

    long long killed = 0, heldAgain = 0;
    std::optional<pid_t> next = NewSaver(saver);
    ASSERT_TRUE(next) << "no saver after the kill; " << WatchErr();
    for (int round = 0; round < 3; ++round) {
        // Killed once its window is up (one killed before dies for good
        // only after a pause: desktop.md).
        ASSERT_TRUE(WaitFor([&] { return SaverWindowUp(); }, kPatience)) << WatchErr();
        std::this_thread::sleep_for(300ms);
        killed = NowMs();
        kill(*next, SIGKILL);
        next = NewSaver(next);
        ASSERT_TRUE(next) << "no saver after the kill; " << WatchErr();
        ASSERT_TRUE(Holding(killed, &heldAgain)) << WatchErr();
        ProbeReport r = Report();
        long through = 0, shots = 0, raiserShots = 0;
        for (const auto& a : r.attempts)
            if (a.end >= killed && a.at <= heldAgain && a.AnyTaken()) ++through;
        for (const auto& s : r.shots) {
            if (s.end < killed || s.at > heldAgain) continue;
            ++shots;
            raiserShots += s.raiser > 0;
            EXPECT_EQ(s.root, 0) << "the desktop's root showed at +" << s.at - killed << " ms";
            EXPECT_EQ(s.window, 0) << "a desktop window showed at +" << s.at - killed << " ms";
        }
        std::printf("watch: round %d, the screen covered and the grabs refused again %lld ms after the kill; "
                    "%ld probe grabs got through; %ld looks, %ld of them showing the probe's raiser\n",
                    round, heldAgain - killed, through, shots, raiserShots);
    }
    std::string said = WatchErr();
    EXPECT_NE(said.find("died by signal 9 (SIGKILL): started again"), std::string::npos) << said;
    EXPECT_TRUE(watcher.Running());

    // The password still ends it, and the screen is the user's again. (A
    // key typed before the new saver is up goes to the watcher's cover.)
    ASSERT_TRUE(WaitFor([&] { return SaverWindowUp(); }, kPatience)) << WatchErr();
    x.Xdotool({"key", "x"});
    ASSERT_TRUE(Eventually(watcher, [&] { return PromptUp(); })) << WatchErr();
    x.Xdotool({"type", "--delay", "20", "abc"});
    x.Xdotool({"key", "Return"});
    EXPECT_TRUE(WaitFor([&] { return !Saver(); }, kPatience)) << WatchErr();
    StopProbe();
}

}  // namespace
}  // namespace e2e
