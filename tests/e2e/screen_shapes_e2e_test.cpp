// Screens of every shape and depth X offers are covered whole, and stay
// covered when they change while the saver runs.
#include "test_support/e2e/saver_session.h"
#include "test_support/e2e/root_pixels.h"

namespace e2e {
namespace {

// Wider than one native window may be: the saver covers it with two.
class WideScreen : public SaverSession {
protected:
    WideScreen() : SaverSession(std::vector<std::string>{"17000x400x24"}) {}
};

TEST_F(WideScreen, IsCoveredWhole) {
    Child saver = Korvane("/s");
    auto black = [&](int left) { return Share(ScreenColours(x.Display(), 0, left, 0, 400, 400), kBlack); };
    ASSERT_LT(black(0), 0.9) << "the root's stipple first";
    auto until = std::chrono::steady_clock::now() + kPatience;
    while (black(16600) < 0.9 && saver.Running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(50ms);
    EXPECT_GT(black(0), 0.9) << "the near end";
    EXPECT_GT(black(16600), 0.9) << "the far end, past the first native window";
    x.Xdotool({"key", "a"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
}

// A display of two X screens: the saver plays on the one named, and covers
// the other black; the pointer going there is a move like any other.
class TwoScreens : public SaverSession {
protected:
    TwoScreens() : SaverSession(std::vector<std::string>{"1024x768x24", "800x600x24"}) {}
};

TEST_F(TwoScreens, TheSecondIsCoveredAndThePointerThereEndsTheSaver) {
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    auto second = [&] { return Share(ScreenColours(x.Display(), 1, 0, 0, 800, 600), kBlack); };
    auto until = std::chrono::steady_clock::now() + kPatience;
    while (second() < 1.0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(50ms);
    EXPECT_EQ(second(), 1.0) << "the second screen shows its stipple";
    EXPECT_TRUE(saver.Running());
    x.Xdotool({"mousemove", "--screen", "1", "400", "300"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
    EXPECT_LT(second(), 0.9) << "the cover goes with the saver";
}

// Every depth X offers shows the animation: colours are converted for the
// display as they are shown (on 8 bits, to the nearest the display has).
struct DepthCase {
    int depth;
    int tolerance;   // how far a channel may lie from the palette's own
};
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.depth << " bits"; }

class Depth : public SaverSession, public ::testing::WithParamInterface<DepthCase> {
protected:
    Depth() : SaverSession(std::vector<std::string>{"1024x768x" + std::to_string(GetParam().depth)}) {}
};

int Distance(const std::string& a, const std::string& b) {
    int worst = 0;
    for (int i = 1; i < 7; i += 2)
        worst = std::max(worst, std::abs(std::stoi(a.substr(i, 2), nullptr, 16) - std::stoi(b.substr(i, 2), nullptr, 16)));
    return worst;
}

TEST_P(Depth, ShowsTheAnimationInThePalettesColours) {
    Child saver = Korvane("/s");
    auto screen = [&] { return ScreenColours(x.Display(), 0, 0, 0, 1024, 768); };
    auto until = std::chrono::steady_clock::now() + kPatience;
    while (Share(screen(), kBlack) < 0.9 && saver.Running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(saver.Running()) << Stderr();
    std::map<std::string, long> seen;
    for (int i = 0; i < 30; ++i) {
        auto counts = screen();
        EXPECT_GT(Share(counts, kBlack), 0.9) << "black dominates every sample";
        for (auto& [colour, n] : counts) seen[colour] += n;
        std::this_thread::sleep_for(80ms);
    }
    for (auto& [colour, n] : seen) {
        int nearest = 255;
        for (const char* c : {kBlack, kWhite, kGrey, kYellow}) nearest = std::min(nearest, Distance(colour, c));
        EXPECT_LE(nearest, GetParam().tolerance) << colour << " appeared " << n << " times";
    }
    EXPECT_GT(seen[kWhite], 0) << "the flashes show";
    x.Xdotool({"key", "a"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
}

INSTANTIATE_TEST_SUITE_P(Displays, Depth,
                         ::testing::Values(DepthCase{8, 43}, DepthCase{16, 8}, DepthCase{24, 0}, DepthCase{30, 0}),
                         [](const auto& test) { return std::to_string(test.param.depth) + "Bits"; });

}  // namespace
}  // namespace e2e
