// The saver holds keyboard and pointer for its whole life, whatever other
// programs do: a probe window of the test's own (xev) must never receive
// what the user types or clicks while the saver runs.
#include "test_support/e2e/saver_session.h"
// After the test framework: Xlib's macros (None, Status) would clash with it.
#include <X11/Xlib.h>

namespace e2e {
namespace {

constexpr const char* kProbeName = "Event Tester";

class InputHold : public SaverSession {
protected:
    InputHold() = default;
    explicit InputHold(const std::vector<std::string>& screens) : SaverSession(screens) {}

    std::filesystem::path ProbeLog() const { return dir.Path() / "probe.log"; }

    // xev, reporting `events` ("keyboard", "button") of its window at `geometry`.
    Child Probe(const std::string& events, const std::string& geometry = "200x200+20+20") {
        Child probe = Child::Start({"xev", "-event", events, "-geometry", geometry}, x.Environment(), {},
                                   ProbeLog().string(), "/dev/null");
        auto until = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < until && x.Tool({"xdotool", "search", "--name", kProbeName}).empty())
            std::this_thread::sleep_for(50ms);
        return probe;
    }
    std::string ProbeWindow() const {
        std::string ids = x.Tool({"xdotool", "search", "--name", kProbeName});
        return ids.substr(0, ids.find('\n'));
    }
    // How many events named `what` ("KeyPress", "ButtonPress") the probe saw.
    long ProbeSaw(const std::string& what) const {
        std::string log = ReadFile(ProbeLog());
        long n = 0;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    }
    bool Eventually(const std::function<bool()>& done) { return WaitFor(done, kPatience, 50ms); }
    // The focus goes to the probe: the saver must not take that for the
    // user's doing, and the next key is still its own.
    void FocusTheProbeAndType(Child& saver) {
        x.Xdotool({"windowfocus", ProbeWindow()});
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(saver.Running()) << "the focus moving away ended the saver; " << Stderr();
        x.Xdotool({"key", "c"});
        EXPECT_EQ(saver.ExitCode(kPatience), 0) << "the key did not end the saver; " << Stderr();
        EXPECT_EQ(ProbeSaw("KeyPress"), 0) << ReadFile(ProbeLog());
    }
};

TEST_F(InputHold, KeysReachTheSaverWhateverHasTheFocus) {
    Child probe = Probe("keyboard");
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    FocusTheProbeAndType(saver);
}

TEST_F(InputHold, KeysReachTheSaverFromItsFirstFrameOn) {
    Child probe = Probe("keyboard");
    Child saver = Korvane("/s");
    ASSERT_TRUE(Covered(saver));
    FocusTheProbeAndType(saver);
}

TEST_F(InputHold, AWindowMappedLaterIsCoveredAgainAndGetsNoClick) {
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    // Under the pointer (the middle of the screen), so that no move is needed.
    Child probe = Probe("button", "200x200+860+440");
    EXPECT_TRUE(Eventually([&] { return Share(x.ColourCounts(dir.Path(), "200x200+860+440"), kBlack) == 1.0; }))
        << "the probe stays above the saver";
    x.Xdotool({"click", "1"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
    EXPECT_EQ(ProbeSaw("ButtonPress"), 0) << ReadFile(ProbeLog());
}

TEST_F(InputHold, AnUnmappedSaverWindowComesBackAndHoldsTheInputAgain) {
    Child probe = Probe("keyboard");
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    std::string ids = x.Tool({"xdotool", "search", "--onlyvisible", "--name", "^korvane$"});
    ASSERT_FALSE(ids.empty());
    x.Xdotool({"windowunmap", ids.substr(0, ids.find('\n'))});
    EXPECT_TRUE(Covered(saver)) << "the saver's window stayed off the screen";
    FocusTheProbeAndType(saver);
}

// The layout changes while the saver runs: one monitor becomes two (as a
// client sets them). The saver's windows follow, the screen stays covered,
// and the input is held by the new windows.
class LayoutChange : public InputHold {
protected:
    LayoutChange() : InputHold(std::vector<std::string>{"2560x1440x24"}) {}
    size_t SaverWindows() const {
        std::string ids = x.Tool({"xdotool", "search", "--onlyvisible", "--name", "^korvane$"});
        return static_cast<size_t>(std::count(ids.begin(), ids.end(), '\n'));
    }
};

TEST_F(LayoutChange, TheSaverFollowsAndHoldsTheInputAgain) {
    Child probe = Probe("keyboard");
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    EXPECT_EQ(SaverWindows(), 1u);
    x.Tool({"xrandr", "--setmonitor", "left", "1280/300x1440/400+0+0", "screen"});
    x.Tool({"xrandr", "--setmonitor", "right", "1280/300x1440/400+1280+0", "none"});
    EXPECT_TRUE(Eventually([&] { return SaverWindows() == 2; })) << "one window per monitor";
    std::this_thread::sleep_for(1200ms);   // the second monitor's change is seen within a second
    EXPECT_EQ(SaverWindows(), 2u);
    EXPECT_TRUE(Covered(saver));
    FocusTheProbeAndType(saver);
}

// A client that watches the root's children as a window manager does, and
// maps a window of its own over everything.
class StackWatcher {
public:
    explicit StackWatcher(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
        if (!display_) return;
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
    }
    ~StackWatcher() {
        if (display_) XCloseDisplay(display_);
    }
    bool Open() const { return display_ != nullptr; }
    void MapAWindowOnTop() {
        XSetWindowAttributes a{};
        a.override_redirect = True;
        ::Window w = XCreateWindow(display_, DefaultRootWindow(display_), 100, 100, 2000, 1000, 0, CopyFromParent,
                                   InputOutput, CopyFromParent, CWOverrideRedirect, &a);
        XMapRaised(display_, w);
        XSync(display_, False);
    }
    // How many times the root's children were moved or restacked over `span`.
    long Restacks(std::chrono::milliseconds span) {
        long n = 0;
        for (auto until = std::chrono::steady_clock::now() + span; std::chrono::steady_clock::now() < until;) {
            while (XPending(display_)) {
                XEvent e;
                XNextEvent(display_, &e);
                n += e.type == ConfigureNotify;
            }
            std::this_thread::sleep_for(5ms);
        }
        return n;
    }

private:
    Display* display_;
};

// Monitors that overlap: the saver's windows lie over one another, and a
// window of theirs is never unobscured. Covered again after another window
// comes over them, they are raised once, not in turn for ever (each raised
// over the other, which then asks to be raised again).
TEST_F(LayoutChange, WindowsThatOverlapAreRaisedOnceNotOverEachOtherForEver) {
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    x.Tool({"xrandr", "--setmonitor", "left", "1600/300x1440/400+0+0", "screen"});
    x.Tool({"xrandr", "--setmonitor", "right", "1600/300x1440/400+960+0", "none"});
    ASSERT_TRUE(Eventually([&] { return SaverWindows() == 2; })) << "one window per monitor";
    StackWatcher watcher(x.Display());
    ASSERT_TRUE(watcher.Open());
    watcher.MapAWindowOnTop();
    EXPECT_LT(watcher.Restacks(1500ms), 20) << "the saver's windows keep raising each other";
    EXPECT_TRUE(Covered(saver)) << "the window on top is covered again";
    x.Xdotool({"key", "a"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
}

// Another client of the display, holding the keyboard as a menu or another
// locker would.
class KeyboardHolder {
public:
    explicit KeyboardHolder(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
        if (!display_) return;
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(display_, window_);
        XSync(display_, False);
        for (int i = 0; i < 100 && !held_; ++i) {
            held_ = XGrabKeyboard(display_, window_, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
            if (!held_) std::this_thread::sleep_for(20ms);
        }
    }
    ~KeyboardHolder() {
        if (display_) XCloseDisplay(display_);
    }
    bool Held() const { return held_; }
    void LetGo() {
        XUngrabKeyboard(display_, CurrentTime);
        XSync(display_, False);
    }

private:
    Display* display_;
    ::Window window_ = 0;
    bool held_ = false;
};

TEST_F(InputHold, AGrabHeldElsewhereAtTheStartIsSaidAndTakenOnceLetGo) {
    Child probe = Probe("keyboard");
    KeyboardHolder holder(x.Display());
    ASSERT_TRUE(holder.Held());
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    EXPECT_TRUE(Eventually([&] { return Stderr().find("another program holds the keyboard") != std::string::npos; }))
        << Stderr();
    EXPECT_TRUE(saver.Running()) << "the screen stays covered";
    EXPECT_GT(Share(x.ColourCounts(dir.Path()), kBlack), 0.9);
    holder.LetGo();
    std::this_thread::sleep_for(1500ms);   // the saver tries again once a second
    FocusTheProbeAndType(saver);
    std::string said = Stderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line: " << said;
}

}  // namespace
}  // namespace e2e
