// The help window on a real display, from the Change Password dialog's F1:
// the mouse wheel scrolls its text three lines a notch, as the keys scroll
// it one.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <chrono>
#include <string>
#include <vector>

#include "test_support/e2e/saver_session.h"

namespace e2e {
namespace {

// The help window opens at the top right of the 1920-pixel screen; this
// part of its text column lies below its bars whatever the font.
constexpr int kLeft = 1560;
constexpr int kTop = 140;
constexpr int kWidth = 200;
constexpr int kHeight = 200;

class HelpOnX : public SaverSession {
protected:
    // The rows of the text column, each a string of its pixels' colours.
    std::vector<std::string> Rows() {
        auto shot = (dir.Path() / "help.png").string();
        x.Tool({"import", "-display", x.Display(), "-window", "root", shot});
        std::string crop = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "+" + std::to_string(kLeft) + "+" + std::to_string(kTop);
        std::string text = x.Tool({"/usr/bin/convert", shot, "-crop", crop, "+repage", "-depth", "8", "txt:-"});
        std::vector<std::string> rows(kHeight);
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty() || line[0] == '#') continue;
            int px = 0;
            int py = 0;
            char comma = 0;
            std::istringstream at(line);
            at >> px >> comma >> py;
            auto hash = line.find('#');
            if (py >= 0 && py < kHeight && hash != std::string::npos) rows[static_cast<size_t>(py)] += line.substr(hash, 7);
        }
        return rows;
    }
    // The column once it differs from `before` (or as it is when waiting
    // ran out).
    std::vector<std::string> ChangedFrom(const std::vector<std::string>& before) {
        std::vector<std::string> now = before;
        WaitFor([&] { return (now = Rows()) != before; }, kPatience, 100ms);
        return now;
    }
    // The area of the active caption's colour, once it differs from `before`.
    long CaptionsChangedFrom(long before) {
        long now = before;
        WaitFor([&] { return (now = x.ColourCounts(dir.Path())[kActiveCaption]) != before; }, kPatience, 100ms);
        return now;
    }
    // How far the text moved up from `before` to `after`: the least shift
    // that lines them up (-1 for none).
    static int ShiftUp(const std::vector<std::string>& before, const std::vector<std::string>& after) {
        for (int s = 1; s < kHeight / 2; ++s) {
            bool same = true;
            for (int y = 0; y + s < kHeight && same; ++y) same = after[static_cast<size_t>(y)] == before[static_cast<size_t>(y + s)];
            if (same) return s;
        }
        return -1;
    }
};

TEST_F(HelpOnX, TheWheelScrollsTheHelpTextThreeLinesANotch) {
    Child configure = Korvane("/c");
    const long dialog = CaptionsChangedFrom(0);
    ASSERT_GT(dialog, 0) << "the configuration dialog never showed; " << Stderr();
    x.Xdotool({"key", "alt+p"});
    x.Xdotool({"key", "shift+Tab"});
    x.Xdotool({"key", "space"});
    const long change = CaptionsChangedFrom(dialog);
    ASSERT_NE(change, dialog) << "the change-password dialog never showed";
    x.Xdotool({"key", "F1"});
    auto inked = [](const std::vector<std::string>& rows) {
        return std::any_of(rows.begin(), rows.end(), [](const std::string& r) { return r.find("#000000") != std::string::npos; });
    };
    ASSERT_TRUE(WaitFor([&] { return inked(Rows()); }, kPatience, 100ms)) << "the help text never showed; " << Stderr();
    std::this_thread::sleep_for(300ms);
    std::vector<std::string> top = Rows();

    x.Xdotool({"key", "Down"});
    std::vector<std::string> oneLine = ChangedFrom(top);
    int line = ShiftUp(top, oneLine);
    ASSERT_GT(line, 6) << "Down scrolls a line";

    x.Xdotool({"mousemove", std::to_string(kLeft + kWidth / 2), std::to_string(kTop + kHeight / 2)});
    x.Xdotool({"click", "5"});
    std::vector<std::string> notch = ChangedFrom(oneLine);
    EXPECT_EQ(ShiftUp(oneLine, notch), 3 * line) << "a notch towards the user: three lines down the text";
    x.Xdotool({"click", "4"});
    EXPECT_TRUE(ChangedFrom(notch) == oneLine) << "and one away from the user: back";
    x.Xdotool({"key", "Escape"});
}

}  // namespace
}  // namespace e2e
