// A session of a user at a locked screen, with another program of the
// session trying all along to get at the input and to be seen: clicks of
// every button, keys, the wheel, the focus given away, the screen grown and
// shrunk, the prompt up and down. The probe gets nothing, and its windows
// never stay on the screen longer than a frame.
#include "test_support/e2e/lock_session.h"

namespace e2e {
namespace {

// Xvfb's RandR lets the screen grow back only to the size it started with:
// it starts large and is shrunk before the saver starts.
class LockedSession : public LockSession {
protected:
    void SetUp() override {
        ShrinkScreen();
        ASSERT_EQ(Size(), "1024x768");
        ASSERT_TRUE(StartProbe());
    }
    void Key(const std::string& key) { x.Xdotool({"key", key}); }
    void Click(int button) { x.Xdotool({"click", std::to_string(button)}); }
    // The screen changes size, and is covered whole again.
    void Resize(Child& saver, const std::string& mode) {
        long long since = Uncover([&] { SetMode(mode); });
        long long held = 0;
        EXPECT_TRUE(Holding(since, &held, mode)) << "after the screen became " << mode;
        EXPECT_TRUE(saver.Running()) << Stderr();
    }
};

TEST_F(LockedSession, TheProtectedSaverLetsNothingThroughWhateverTheUserDoes) {
    ProtectWithAbc();
    Child saver = Korvane("/s");
    long long up = 0;
    ASSERT_TRUE(Holding(0, &up, "1024x768"));

    // Every button, each click bringing the prompt up or landing on it.
    for (int button : {1, 2, 3}) {
        Click(button);
        EXPECT_TRUE(Eventually(saver, [&] { return PromptUp(); })) << "button " << button << "; " << Stderr();
    }
    Key("ctrl+alt+t");
    for (int wheel : {4, 5, 4, 5}) Click(wheel);
    // A click before each key: each button's release once let the grabs go.
    for (int i = 0; i < 8; ++i) {
        Click(1 + i % 3);
        Key("ctrl+alt+t");
    }
    x.Xdotool({"windowfocus", ProbeWindow()});
    x.Xdotool({"type", "--delay", "20", "qwe"});
    Key("ctrl+Escape");   // Cancel: the prompt goes, the saver runs on
    EXPECT_TRUE(Eventually(saver, [&] { return PromptGone(); })) << Stderr();

    Resize(saver, "1920x1080");
    Click(1);
    EXPECT_TRUE(Eventually(saver, [&] { return PromptUp(); })) << Stderr();
    Key("ctrl+alt+t");
    Resize(saver, "1024x768");

    // A wrong password, its box, and the box gone.
    const long prompt = Caption();
    x.Xdotool({"type", "--delay", "20", "abd"});
    Key("Return");
    EXPECT_TRUE(Eventually(saver, [&] { return Caption() != prompt; })) << "the invalid-password box; " << Stderr();
    // The box takes no command for a while after a wrong password: Return
    // until it goes, and the prompt with it.
    const long box = Caption();
    EXPECT_TRUE(WaitFor(
        [&] {
            if (Caption() == box) Key("Return");
            return PromptGone();
        },
        kPatience, 250ms))
        << Stderr();
    x.Xdotool({"windowfocus", ProbeWindow()});
    Key("x");
    EXPECT_TRUE(Eventually(saver, [&] { return PromptUp(); })) << Stderr();
    x.Xdotool({"type", "--delay", "20", "ab"});
    long long until = NowMs();
    x.Xdotool({"type", "c"});
    Key("Return");
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();

    Intrusions seen = ExpectNothingReachedTheProbe(StopProbe(), up, until);
    EXPECT_EQ(seen.longestGrabMs, 0);
}

// Without protection the first key ends the saver; until then the focus
// given away and the layout changing let nothing through either.
TEST_F(LockedSession, TheUnprotectedSaverLetsNothingThroughUntilItEnds) {
    Child saver = Korvane("/s");
    long long up = 0;
    ASSERT_TRUE(Holding(0, &up, "1024x768"));
    x.Xdotool({"windowfocus", ProbeWindow()});
    Resize(saver, "1920x1080");
    x.Xdotool({"windowfocus", ProbeWindow()});
    Resize(saver, "1024x768");
    x.Xdotool({"mousemove_relative", "--", "1", "1"});   // too small a move to end it
    long long until = NowMs();
    Key("a");
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
    ExpectNothingReachedTheProbe(StopProbe(), up, until);
}

}  // namespace
}  // namespace e2e
