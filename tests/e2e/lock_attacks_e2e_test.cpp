// What another client can do to the saver's window, what a flood of
// synthetic input does to its memory, and what signals do to a protected
// saver: each time the screen stays covered, the input held, and the lock
// ends only the way the user ends it.
#include "test_support/e2e/lock_session.h"
// After the test framework: Xlib's macros (None, Status) would clash with it.
#include <X11/Xlib.h>

namespace e2e {
namespace {

// Another client's hands on the display: the saver's window is a window
// like any other to it.
class Attacker {
public:
    explicit Attacker(const std::string& display) : d_(XOpenDisplay(display.c_str())) {
        if (!d_) return;
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        // Unmapped, and kept until the test ends: what is put inside it is
        // not on the screen (and would be destroyed with it).
        stash_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 10, 10, 0, 0, 0);
        XSync(d_, False);
    }
    ~Attacker() {
        if (d_) XCloseDisplay(d_);
    }
    Attacker(const Attacker&) = delete;
    Attacker& operator=(const Attacker&) = delete;

    Display* Connection() const { return d_; }
    ::Window Stash() const { return stash_; }
    // The saver's windows on the screen, as a user's tool finds them.
    static std::vector<::Window> SaverWindows(const Xvfb& x) {
        std::istringstream ids(x.Tool({"xdotool", "search", "--onlyvisible", "--name", "^korvane$"}));
        std::vector<::Window> windows;
        for (std::string id; std::getline(ids, id);) windows.push_back(std::stoul(id));
        return windows;
    }

private:
    Display* d_;
    ::Window stash_ = 0;
};

struct AttackCase {
    const char* name;
    void (*attack)(Display* d, ::Window saver, ::Window stash);
    bool protectedSaver;
};
void PrintTo(const AttackCase& c, std::ostream* os) { *os << c.name << (c.protectedSaver ? ", protected" : ""); }

class WindowAttack : public LockSession, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(WindowAttack, TheScreenIsCoveredAndTheInputHeldAgainAtOnce) {
    if (GetParam().protectedSaver) ProtectWithAbc();
    ASSERT_TRUE(StartProbe());
    Attacker attacker(x.Display());
    ASSERT_TRUE(attacker.Connection());
    Child saver = Korvane("/s");
    long long up = 0;
    ASSERT_TRUE(Holding(0, &up));
    std::vector<::Window> windows = Attacker::SaverWindows(x);
    ASSERT_FALSE(windows.empty());

    long long since = Uncover(
        [&] {
            for (::Window w : windows) GetParam().attack(attacker.Connection(), w, attacker.Stash());
            XSync(attacker.Connection(), False);
        },
        true);
    long long held = 0;
    EXPECT_TRUE(Holding(since, &held)) << "after the attack";
    ASSERT_TRUE(saver.Running()) << Stderr();

    // Keys typed with the probe given the focus are still the saver's.
    x.Xdotool({"windowfocus", ProbeWindow()});
    long long until = NowMs();
    if (GetParam().protectedSaver) {
        x.Xdotool({"key", "x"});
        EXPECT_TRUE(Eventually(saver, [&] { return PromptUp(); })) << "the prompt; " << Stderr();
        x.Xdotool({"type", "--delay", "20", "ab"});
        until = NowMs();
        x.Xdotool({"type", "c"});
        x.Xdotool({"key", "Return"});
    } else {
        x.Xdotool({"key", "a"});
    }
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
    ExpectNothingReachedTheProbe(StopProbe(), up, until);
}

void Destroy(Display* d, ::Window w, ::Window) { XDestroyWindow(d, w); }
void Reparent(Display* d, ::Window w, ::Window stash) { XReparentWindow(d, w, stash, 0, 0); }
void MoveAway(Display* d, ::Window w, ::Window) { XMoveResizeWindow(d, w, -10, -10, 1, 1); }
void Unmap(Display* d, ::Window w, ::Window) { XUnmapWindow(d, w); }

INSTANTIATE_TEST_SUITE_P(Attacks, WindowAttack,
                         ::testing::Values(AttackCase{"Destroyed", Destroy, false},
                                           AttackCase{"Destroyed", Destroy, true},
                                           AttackCase{"Reparented", Reparent, false},
                                           AttackCase{"Reparented", Reparent, true},
                                           AttackCase{"MovedOffScreenAt1x1", MoveAway, false},
                                           AttackCase{"MovedOffScreenAt1x1", MoveAway, true},
                                           AttackCase{"Unmapped", Unmap, false},
                                           AttackCase{"Unmapped", Unmap, true}),
                         [](const auto& test) {
                             return std::string(test.param.name) + (test.param.protectedSaver ? "Protected" : "");
                         });

// A protected saver ended by a signal did not end as the user would: it
// says so with a status of its own, not 0. A hang-up (the terminal that
// started it gone) does not end it.
inline constexpr int kEndedUnlockedStatus = 4;

struct SignalCase {
    const char* name;
    int signal;
    std::optional<int> status;   // none: it runs on
};
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class ProtectedSignal : public LockSession, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(ProtectedSignal, NeverEndsTheLockAsTheRightPasswordWould) {
    ProtectWithAbc();
    ASSERT_TRUE(StartProbe());
    Child saver = Korvane("/s");
    long long up = 0;
    ASSERT_TRUE(Holding(0, &up));
    saver.Signal(GetParam().signal);
    if (GetParam().status) {
        EXPECT_EQ(saver.ExitCode(kPatience), *GetParam().status) << Stderr();
        StopProbe();
        return;
    }
    // Nothing comes of it to wait for: the saver gets the time a hang-up
    // would take to end it, then must still hold the screen.
    long long since = NowMs();
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(saver.Running()) << "ended with " << saver.ExitCode(0ms).value_or(-1000) << "; " << Stderr();
    long long held = 0;
    EXPECT_TRUE(Holding(since, &held));
    x.Xdotool({"key", "x"});
    EXPECT_TRUE(Eventually(saver, [&] { return PromptUp(); })) << "the prompt; " << Stderr();
    x.Xdotool({"type", "--delay", "20", "ab"});
    long long until = NowMs();
    x.Xdotool({"type", "c"});
    x.Xdotool({"key", "Return"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
    ExpectNothingReachedTheProbe(StopProbe(), up, until);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProtectedSignal,
                         ::testing::Values(SignalCase{"Term", SIGTERM, kEndedUnlockedStatus},
                                           SignalCase{"Interrupt", SIGINT, kEndedUnlockedStatus},
                                           SignalCase{"HangUp", SIGHUP, std::nullopt}),
                         [](const auto& test) { return std::string(test.param.name); });

// Resident memory of a process, in kB (0 once it has gone).
long ResidentKb(pid_t pid) {
    std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// A saver that keeps anything for each motion grows by 32 MB or more over
// the flood (32 bytes is the least a heap block takes); what it may keep
// whatever the input (the queues beneath it at their deepest) is well under
// the bound. The measure starts after a first, shorter flood, which brings
// the input path's queues and the allocator's pools to the size they work
// at. The address sanitizer's allocator takes memory in larger pieces and
// shadows it: the same depth of the queues costs it more.
#ifdef __SANITIZE_ADDRESS__
inline constexpr long kFloodGrowthKb = 16 * 1024;
#else
inline constexpr long kFloodGrowthKb = 8 * 1024;
#endif
inline constexpr long kWarmUpMotions = 100'000;
inline constexpr long kFloodMotions = 1'000'000;

TEST_F(LockSession, AMillionSyntheticMotionsLeaveItsMemoryAsItWas) {
#ifdef __SANITIZE_ADDRESS__
    // Under the address sanitizer the resident size jumps by 17 to 30 MB in
    // some runs and not at all in others, the saver the same (the plain
    // build stays within 0.3 MB every time): not a measure of what the
    // saver keeps, so the bound is held in the plain build alone.
    GTEST_SKIP() << "resident memory is measured without the address sanitizer";
#endif
    // Under the address sanitizer, freed memory is held back from reuse for
    // a while: what is measured is what the saver keeps.
    Child saver = Korvane("/s", {{"ASAN_OPTIONS", "quarantine_size_mb=0"}});
    ASSERT_TRUE(Started(saver));
    // Between the pointer's place and one pixel beside it: too small a move
    // to end the saver.
    auto flood = [&](long motions) {
        return Child::Start({kLockProbe, "flood", std::to_string(motions)}, x.Environment(), {},
                            (dir.Path() / "flood.out").string(), (dir.Path() / "flood.err").string());
    };
    ASSERT_EQ(flood(kWarmUpMotions).ExitCode(kPatience), 0) << ReadFile(dir.Path() / "flood.err");
    const long before = ResidentKb(saver.Pid());
    ASSERT_GT(before, 0) << "the first motions ended the saver; " << Stderr();

    Child motions = flood(kFloodMotions);
    long most = before;
    auto grew = [&] {
        most = std::max(most, ResidentKb(saver.Pid()));
        return most > before + kFloodGrowthKb;
    };
    // A saver that grows is stopped short of taking the machine's memory.
    WaitFor([&] { return grew() || !motions.Running(); }, 6 * kPatience, 20ms);
    if (motions.Running()) motions.Signal(SIGTERM);
    EXPECT_EQ(motions.ExitCode(kPatience), 0) << ReadFile(dir.Path() / "flood.err");
    ASSERT_TRUE(saver.Running()) << "the flood ended the saver; " << Stderr();
    // The motions the server has sent but the saver not yet taken in are
    // still to come: the key waits behind them.
    grew();
    const long after = ResidentKb(saver.Pid());
    x.Xdotool({"key", "a"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << "the key after the flood; " << Stderr();
    std::string done = ReadFile(dir.Path() / "flood.out");
    std::printf("flood: %s; resident memory %ld kB before, %ld kB after, at most %ld kB\n",
                done.substr(0, done.find('\n')).c_str(), before, after, most);
    EXPECT_LE(most, before + kFloodGrowthKb) << "resident memory rose from " << before << " kB to " << most << " kB";
}

}  // namespace
}  // namespace e2e
