// The test dialog on a real X display (a private Xvfb), in its own native
// window, driven with xdotool by keyboard alone and by mouse alone, as a
// user would; the program prints the dialog's outcome when it ends.
#include <gtest/gtest.h>

#include <functional>

#include "e2e/desktop.h"

namespace dialogs_test {
namespace {

using namespace desktop;
using namespace std::chrono_literals;

constexpr auto kPatience = 10s;
// The test dialog's template: at (20, 16) dialog units, no owner, so on the
// screen at (30, 26); a 4-pixel frame and a 19-pixel caption above the
// client area.
constexpr int kClientX = 30 + 4;
constexpr int kClientY = 26 + 4 + 19;
const char* const kActiveCaption = "#000080";

// A point of the client area given in dialog units, on the screen.
std::vector<std::string> At(int unitsX, int unitsY) {
    return {std::to_string(kClientX + unitsX * 6 / 4), std::to_string(kClientY + unitsY * 13 / 8)};
}

class DialogOnX : public ::testing::Test {
protected:
    void SetUp() override {
        Env env = x.Environment();
        env["XDG_CONFIG_HOME"] = dir.Make("config").string();
        env["XDG_RUNTIME_DIR"] = dir.Make("run").string();
        env["SDL_AUDIODRIVER"] = "dummy";
        program.emplace(Child::Start({DIALOG_TEST_PROGRAM}, env, {}, Out().string(), (dir.Path() / "err").string()));
        ASSERT_TRUE(Shown()) << ReadFile(dir.Path() / "err");
    }

    std::filesystem::path Out() const { return dir.Path() / "out"; }

    bool WaitFor(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < until && program->Running()) {
            if (done()) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    long ActiveCaptionPixels() { return x.ColourCounts(dir.Path(), "300x19+34+30")[kActiveCaption]; }
    // The dialog is up once its active caption shows.
    bool Shown() {
        return WaitFor([&] { return ActiveCaptionPixels() > 2000; });
    }

    void Click(int unitsX, int unitsY) {
        std::vector<std::string> move = {"mousemove"};
        for (const std::string& s : At(unitsX, unitsY)) move.push_back(s);
        x.Xdotool(move);
        x.Xdotool({"click", "1"});
    }

    // What the program printed once it ended by itself.
    std::string Outcome() {
        std::optional<int> code = program->ExitCode(kPatience);
        EXPECT_EQ(code, 0) << ReadFile(dir.Path() / "err");
        return ReadFile(Out());
    }

    TempDir dir;
    Xvfb x{640, 480};
    std::optional<Child> program;
};

TEST_F(DialogOnX, KeyboardAlone) {
    // With no window manager the keys go to the window under the pointer:
    // the pointer rests on the caption, and touches nothing else.
    x.Xdotool({"mousemove", "200", "40"});
    x.Xdotool({"type", "--delay", "20", "Alice"});
    x.Xdotool({"key", "--delay", "20", "Tab", "space", "alt+l", "space", "alt+l", "Tab", "Tab", "Return"});
    // Name typed; Tab to Sound, checked; Alt+L checks Loud, Space unchecks
    // it, Alt+L checks it again; Tab, Tab to Cancel; Enter presses Cancel.
    EXPECT_EQ(Outcome(), "result=0 name=Alice sound=1 loud=1 disabled=0\n");
}

TEST_F(DialogOnX, KeyboardAloneThroughTheMessageBox) {
    x.Xdotool({"mousemove", "200", "40"});
    x.Xdotool({"key", "--delay", "20", "alt+a"});
    // The box is up when the dialog's caption turns inactive, and gone when
    // the program has printed its answer.
    ASSERT_TRUE(WaitFor([&] { return ActiveCaptionPixels() == 0; }));
    x.Xdotool({"key", "Return"});
    ASSERT_TRUE(WaitFor([&] { return ReadFile(Out()).find("applied=") != std::string::npos; }));
    x.Xdotool({"key", "--delay", "20", "alt+s", "Return"});
    EXPECT_EQ(Outcome(), "applied=1\nresult=1 name= sound=1 loud=0 disabled=0\n");
}

TEST_F(DialogOnX, MouseAlone) {
    Click(20, 41);   // Sound
    Click(20, 53);   // Loud
    Click(20, 65);   // the disabled box: nothing
    Click(20, 53);   // Loud again: unchecked
    Click(20, 41 - 12);   // the group box's frame, between the edit and Sound: nothing
    Click(168, 13);  // OK
    EXPECT_EQ(Outcome(), "result=1 name= sound=1 loud=0 disabled=0\n");
}

}  // namespace
}  // namespace dialogs_test
