// The test dialog on a real X display (a private Xvfb), in its own native
// window, driven with xdotool by keyboard alone and by mouse alone, as a
// user would; the program prints the dialog's outcome when it ends.
#include <gtest/gtest.h>

#include <functional>

#include "test_support/e2e/program_on_x.h"

namespace dialogs_test {
namespace {

using namespace desktop;
using namespace std::chrono_literals;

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

class DialogOnX : public ProgramOnX {
protected:
    void SetUp() override {
        StartProgram(DIALOG_TEST_PROGRAM);
        ASSERT_TRUE(Shown()) << ReadFile(Err());
    }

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
