// The system menu and moving on a real X display (a private Xvfb), with the
// SDL backend showing each window natively, driven with xdotool as a user
// would; the program prints where its window ended and the system commands
// it got when it closes.
#include <gtest/gtest.h>

#include <sstream>

#include "test_support/e2e/program_on_x.h"

namespace menu_test {
namespace {

using namespace desktop;
using namespace std::chrono_literals;

// The program's window: at (100, 100), 260 × 150, a 4-pixel dialog frame; its
// caption from y 104 to 122, the system-menu box at its left end.
constexpr int kBoxX = 113;
constexpr int kCaptionY = 112;
const char* const kActiveCaption = "#000080";

class MenuOnX : public ProgramOnX {
protected:
    void SetUp() override {
        StartProgram(MENU_TEST_PROGRAM);
        ASSERT_TRUE(CaptionAt(100, 100)) << ReadFile(Err());
    }

    // The window's active caption shows with its top-left corner at (x, y).
    bool CaptionAt(int left, int top) {
        std::string crop = "200x14+" + std::to_string(left + 30) + "+" + std::to_string(top + 6);
        auto until = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < until && program->Running()) {
            if (Share(x.ColourCounts(dir.Path(), crop), kActiveCaption) > 0.5) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // The colours down one column of the screen, from `top`, `count` pixels.
    std::vector<std::string> Column(int left, int top, int count) {
        auto shot = (dir.Path() / "column.png").string();
        x.Tool({"import", "-display", x.Display(), "-window", "root", shot});
        std::string text = x.Tool({"/usr/bin/convert", shot, "-crop", "1x" + std::to_string(count) + "+" +
                                   std::to_string(left) + "+" + std::to_string(top), "+repage", "-depth", "8", "txt:-"});
        std::vector<std::string> colours;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            auto hash = line.find('#');
            if (line.rfind('#', 0) != 0 && hash != std::string::npos) colours.push_back(line.substr(hash, 7));
        }
        return colours;
    }

    // Opens the system menu with a click on its box and clicks Close, with
    // the window moved by (dx, dy) from its first place.
    void ChooseCloseWithTheMouse(int dx, int dy) {
        x.Xdotool({"mousemove", std::to_string(kBoxX + dx), std::to_string(kCaptionY + dy)});
        x.Xdotool({"click", "1"});
        // The popup hangs below the caption: its border on the caption's bottom
        // line (y 122 at the window's first place), then Move, Close, and the separator's line.
        std::vector<std::string> down;
        auto until = std::chrono::steady_clock::now() + kPatience;
        int separator = -1;
        while (separator < 0 && std::chrono::steady_clock::now() < until) {
            down = Column(190 + dx, 123 + dy, 60);
            for (size_t y = 0; y < down.size(); ++y) {
                if (down[y] == "#000000") {
                    separator = static_cast<int>(y);
                    break;
                }
            }
            if (separator < 0) std::this_thread::sleep_for(50ms);
        }
        ASSERT_GT(separator, 8) << "the menu is open";
        int row = (separator - 4) / 2;   // two rows of text above the separator's row
        x.Xdotool({"mousemove", std::to_string(190 + dx), std::to_string(123 + dy + row + row / 2)});
        x.Xdotool({"click", "1"});
    }

};

TEST_F(MenuOnX, DraggingTheCaptionMovesTheNativeWindow) {
    x.Xdotool({"mousemove", "230", std::to_string(kCaptionY)});
    x.Xdotool({"mousedown", "1"});
    x.Xdotool({"mousemove", "280", "150"});
    x.Xdotool({"mousemove", "330", std::to_string(kCaptionY + 80)});
    x.Xdotool({"mouseup", "1"});
    EXPECT_TRUE(CaptionAt(200, 180)) << "the window shows at its new place";
    // The box and the menu have moved with it.
    ChooseCloseWithTheMouse(100, 80);
    EXPECT_EQ(Outcome(), "at=200,180 commands=f012 f093 f060\n");
}

TEST_F(MenuOnX, KeyboardAloneChoosesCloseFromTheSystemMenu) {
    x.Xdotool({"mousemove", "230", std::to_string(kCaptionY)});
    x.Xdotool({"key", "alt+space"});
    std::this_thread::sleep_for(300ms);
    x.Xdotool({"key", "--delay", "50", "Down", "Return"});
    EXPECT_EQ(Outcome(), "at=100,100 commands=f100 f060\n");
}

TEST_F(MenuOnX, MouseAloneChoosesCloseFromTheSystemMenu) {
    ChooseCloseWithTheMouse(0, 0);
    EXPECT_EQ(Outcome(), "at=100,100 commands=f093 f060\n");
}

}  // namespace
}  // namespace menu_test
