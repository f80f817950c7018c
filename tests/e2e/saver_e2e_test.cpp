/*
 * Runs the saver on an X display and judges it from outside, by the colours on the screen, its
 * exit status and its error output. Each test waits until the saver is up before it sends a key,
 * click, pointer move or signal, since earlier input would not test the running saver. Screen
 * checks work on shares of pixels: above 0.9 black means covered, below it means the root is
 * visible again.
 */
#include "test_support/e2e/saver_session.h"

namespace e2e {
namespace {

TEST_F(SaverSession, CoversTheScreenBlackWithFlashesOfThePalette) {
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    std::map<std::string, long> seen;
    // One sample may fall between flashes, so the colours are summed over 25 samples with 80 ms
    // pauses, two seconds at least.
    for (int i = 0; i < 25; ++i) {
        auto counts = x.ColourCounts(dir.Path());
        EXPECT_GT(Share(counts, kBlack), 0.9) << "black dominates every sample";
        for (auto& [colour, n] : counts) seen[colour] += n;
        std::this_thread::sleep_for(80ms);
    }
    // A single pixel of a fifth colour in any sample is enough to fail.
    for (auto& [colour, n] : seen)
        EXPECT_TRUE(colour == kBlack || colour == kWhite || colour == kGrey || colour == kYellow)
            << colour << " appeared " << n << " times";
    EXPECT_GT(seen[kWhite], 0);
    EXPECT_GT(seen[kGrey] + seen[kYellow], 0) << "the later frames show too";
    EXPECT_TRUE(saver.Running());
}

TEST_F(SaverSession, AKeyEndsItWithStatusZero) {
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    x.Xdotool({"key", "a"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
    EXPECT_LT(Share(x.ColourCounts(dir.Path()), kBlack), 0.9) << "the root shows again";
}

TEST_F(SaverSession, UpperCaseSRunsTheSaverToo) {
    Child saver = Korvane("/S");
    ASSERT_TRUE(Started(saver));
    x.Xdotool({"key", "Escape"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
}

TEST_F(SaverSession, AClickEndsIt) {
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    x.Xdotool({"click", "1"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
}

// The distance is counted from the start and adds both axes: 2 + 1 = 3 is tolerated, then one more
// pixel down makes 2 + 2 = 4, though that second move is tiny by itself.
TEST_F(SaverSession, SmallPointerMovesDoNotEndItButFourPixelsDo) {
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    x.Xdotool({"mousemove_relative", "--", "2", "1"});
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(saver.Running()) << "a move of 2 + 1 pixels ended the saver";
    x.Xdotool({"mousemove_relative", "--", "0", "1"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << "2 + 2 pixels from the start must end it; " << Stderr();
}

// The labels keep the error output of the two processes apart.
TEST_F(SaverSession, ASecondSaverEndsAtOnceAndTheFirstGoesOn) {
    Child first = Korvane("/s", {}, "first");
    ASSERT_TRUE(Covered(first)) << Stderr("first");
    Child second = Korvane("/s", {}, "second");
    EXPECT_EQ(second.ExitCode(kPatience), 0) << Stderr("second");
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(first.Running());
    EXPECT_GT(Share(x.ColourCounts(dir.Path()), kBlack), 0.9);
    x.Xdotool({"key", "space"});
    EXPECT_EQ(first.ExitCode(kPatience), 0);
}

TEST_F(SaverSession, WithProtectionOffNothingAsksForAPassword) {
    // A password is stored but protection is 0; a prompt would keep the saver running past the one
    // key and fail the exit check.
    WriteFile(ControlIni(), "[ScreenSaver.Zadivor]\nPWProtected=0\n[ScreenSaver]\nPassword=ABC\n");
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    x.Xdotool({"key", "Return"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
}

// The session ends the saver as a key would: through its own tear-down,
// with WinMain's exit status.
class EndSignal : public SaverSession, public ::testing::WithParamInterface<int> {};

TEST_P(EndSignal, EndsTheSaverCleanly) {
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    saver.Signal(GetParam());
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
    EXPECT_LT(Share(x.ColourCounts(dir.Path()), kBlack), 0.9);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST_F(SaverSession, ALostDisplayEndsItWithAMessage) {
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    // SIGKILL gives the server no chance to shut down in order, so the connection just breaks.
    // With the screen gone, only status and message are left to check.
    x.Server().Signal(SIGKILL);
    EXPECT_EQ(saver.ExitCode(kPatience), kNoDisplayStatus) << Stderr();
    EXPECT_NE(Stderr().find("korvane: display connection lost"), std::string::npos) << Stderr();
}

}  // namespace
}  // namespace e2e
