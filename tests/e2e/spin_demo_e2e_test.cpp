// The spin-arrow demo as a user meets it: the real program on a private X
// server, driven with xdotool. A held press on the upper arrow steps the
// number one at a time up to its limit, where it stays.
#include <gtest/gtest.h>

#include <sstream>

#include "test_support/e2e/desktop.h"
#include "test_support/spin_demo/demo_layout.h"

namespace {

using namespace desktop;
using namespace std::chrono_literals;
using namespace spin_demo_test;

const std::string kDemo = KORVANE_BINARY_DIR "/demo/spin_demo/korvane-spin-demo";
constexpr auto kPatience = 20s;

// One "step C value V status S" line of the demo's output, its three numbers in that order.
struct Step {
    int code, value, status;
};

class SpinDemoOnTheDesktop : public ::testing::Test {
protected:
    // Declared before the X server, so it is destroyed after it.
    TempDir dir;
    Xvfb x{800, 600};

    // Configuration, runtime and home folders all lie in the test's own folder, so the user's
    // settings play no part in the run.
    Env Environment() const {
        Env env = x.Environment();
        env["XDG_CONFIG_HOME"] = dir.Make("config").string();
        env["XDG_RUNTIME_DIR"] = dir.Make("run").string();
        env["HOME"] = dir.Make("home").string();
        env["SDL_AUDIODRIVER"] = "dummy";
        return env;
    }
    std::string Output() const { return ReadFile(dir.Path() / "demo.out"); }

    // Parses the whole output afresh at each call, keeping the order in which the demo wrote its
    // lines.
    std::vector<Step> Steps() const {
        std::vector<Step> steps;
        std::istringstream lines(Output());
        std::string line;
        while (std::getline(lines, line)) {
            Step s{};
            // A line counts only if all three numbers are read; others, such as "result 100", are
            // skipped.
            if (std::sscanf(line.c_str(), "step %d value %d status %d", &s.code, &s.value, &s.status) == 3)
                steps.push_back(s);
        }
        return steps;
    }
    // Waits until the output holds `text`, or the demo ends, or patience runs out.
    bool WaitForOutput(Child& demo, const std::string& text) {
        auto until = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < until) {
            if (Output().find(text) != std::string::npos) return true;
            // The demo may write the text and end between the read above and this check, so the
            // output is read once more before giving up.
            if (!demo.Running()) return Output().find(text) != std::string::npos;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    // Waits until the dialog's window shows on the X screen.
    bool WaitForDialog(Child& demo) {
        auto until = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < until && demo.Running()) {
            // Samples a 20 × 20 square at the spin arrows' corner: the dialog's place on the
            // screen plus the arrows' place in the dialog.
            auto counts = x.ColourCounts(dir.Path(), "20x20+" + std::to_string(kDialogLeft + kSpinLeft) + "+" +
                                                         std::to_string(kDialogTop + kSpinTop));
            if (counts.count("#C0C0C0")) return true;   // the arrows' face
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    // Takes dialog coordinates and adds the dialog's place, as xdotool moves in screen
    // coordinates.
    void MoveTo(int dialogX, int dialogY) {
        x.Xdotool({"mousemove", std::to_string(kDialogLeft + dialogX), std::to_string(kDialogTop + dialogY)});
    }
};

TEST_F(SpinDemoOnTheDesktop, AHeldPressStepsToTheLimitAndOkEndsWithTheValue) {
    Child demo = Child::Start({kDemo}, Environment(), {}, (dir.Path() / "demo.out").string(),
                              (dir.Path() / "demo.err").string());
    ASSERT_TRUE(WaitForDialog(demo)) << ReadFile(dir.Path() / "demo.err");

    MoveTo(kSpinX, kUpperY);
    x.Xdotool({"mousedown", "1"});
    ASSERT_TRUE(WaitForOutput(demo, "value 100 status 2")) << Output();
    // Two such lines in a row need a repeat after the limit is reached, so the button must still
    // be down here.
    ASSERT_TRUE(WaitForOutput(demo, "step 0 value 100 status 2\nstep 0 value 100 status 2")) << "it stays at the limit";
    x.Tool({"import", "-window", "root", "-crop",
            std::to_string(kDialogWidth) + "x" + std::to_string(kDialogHeight) + "+" + std::to_string(kDialogLeft) + "+" + std::to_string(kDialogTop), "+repage",
            (dir.Path() / "held.png").string()});
    x.Xdotool({"mouseup", "1"});
    // Waiting for this line makes sure that the steps parsed next include the one with code 8.
    ASSERT_TRUE(WaitForOutput(demo, "step 8 value 100")) << Output();

    std::vector<Step> steps = Steps();
    // Fifty steps from 51 to 100, at least one repeat at 100 and the closing code 8 make 52 or
    // more; this also keeps the indexing below in range.
    ASSERT_GT(steps.size(), 51u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(steps[i].code, 0) << i;
        EXPECT_EQ(steps[i].value, 51 + i) << "one step at a time, each repeat one more";
    }
    // Stops short of the last step, whose code is checked next.
    for (size_t i = 50; i + 1 < steps.size(); ++i) EXPECT_EQ(steps[i].value, 100);
    EXPECT_EQ(steps.back().code, 8);

    MoveTo(kOkX, kOkY);
    x.Xdotool({"click", "1"});
    EXPECT_EQ(demo.ExitCode(kPatience), 0);
    EXPECT_NE(Output().find("result 100"), std::string::npos) << Output();
    std::filesystem::create_directories(KORVANE_BINARY_DIR "/pictures");
    // Without overwriting, a picture left by an earlier run would make the copy throw.
    std::filesystem::copy_file(dir.Path() / "held.png", KORVANE_BINARY_DIR "/pictures/spin_demo.png",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
