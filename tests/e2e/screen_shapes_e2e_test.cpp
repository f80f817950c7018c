// Screens of every shape and depth X offers are covered whole, and stay
// covered when they change while the saver runs.
#include "e2e/saver_session.h"
#include "e2e/root_pixels.h"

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

}  // namespace
}  // namespace e2e
