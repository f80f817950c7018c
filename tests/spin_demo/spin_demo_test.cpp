// The demo headless, as a user would drive it: the number, the arrows held
// and clicked with either button and with Shift, typed numbers, and OK.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demo/spin_demo/spin_demo.h"
#include "demo/spin_demo/spin_demo_ids.h"
#include "test_support/spin_demo/demo_layout.h"
#include "spinarrow/spin_arrow.h"
#include "win16/headless.h"

namespace spin_demo {
const win16::ModuleImage& ModuleImage();
}

namespace {

// One report from the demo: the scroll code, the value after it and the status. The defaulted
// comparison lets a test check all three at once.
struct Step {
    unsigned code;
    int value;
    int status;
    bool operator==(const Step&) const = default;
};

std::vector<Step> steps;
std::vector<int> results;

}  // namespace

// These two stand outside the unnamed namespace because the demo calls them from its own source
// and needs them at link time.
void ReportSpinStep(unsigned code, int value, int status) { steps.push_back({code, value, status}); }
void ReportSpinResult(int value) { results.push_back(value); }

namespace spin_demo_test {
namespace {

using win16::IPoint;
using win16::MouseButton;

class SpinDemo : public ::testing::Test {
protected:
    void SetUp() override {
        // The records are globals and still hold the previous test's reports, so they are emptied
        // before the demo can add new ones.
        steps.clear();
        results.clear();
        driver.Start(spin_demo::ModuleImage(), "");
        ASSERT_FALSE(driver.Finished()) << "the dialog did not open";
        dialog = GetActiveWindow();
        ASSERT_NE(dialog, 0);
        spin = GetDlgItem(dialog, ID_SPIN);
        ASSERT_NE(spin, 0);
    }

    // Reads the text of the control, not the reported value, so the tests check what a user would
    // see.
    std::string Shown() const {
        char text[32] = {};
        GetDlgItemText(dialog, ID_VALUE, text, sizeof text);
        return text;
    }
    // The layout constants count from the corner of the dialog window, frame included, while the
    // pointer works in screen pixels. With the dialog at (90, 81), Upper() is (90 + 110, 81 + 39)
    // = (200, 120) and Lower() is (200, 134).
    IPoint InDialog(int x, int y) const {
        RECT r;
        GetWindowRect(dialog, &r);
        return {r.left + x, r.top + y};
    }
    IPoint Upper() const { return InDialog(kSpinX, kUpperY); }
    IPoint Lower() const { return InDialog(kSpinX, kLowerY); }
    void Hold(IPoint at, uint32_t ms, MouseButton button = MouseButton::Left) {
        driver.ButtonDown(at, button);
        driver.Advance(ms);
        driver.ButtonUp(at, button);
    }
    void TypeValue(const std::string& text) {
        driver.Click(InDialog(kSpinLeft - 20, kSpinTop + 8));   // into the edit
        // Selects the whole text, from 0 to 0xFFFF, so that typing replaces it. Typing an empty
        // string sends no key and leaves the old number in place.
        SendDlgItemMessage(dialog, ID_VALUE, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
        driver.Type(text);
    }
    std::vector<int> ValuesOf(UINT code) const {
        std::vector<int> out;
        for (const Step& s : steps)
            if (s.code == code) out.push_back(s.value);
        return out;
    }

    win16::headless::Driver driver;
    HWND dialog = 0;
    HWND spin = 0;
};

TEST_F(SpinDemo, TheControlsLieWhereTheDesktopTestsPointAt) {
    RECT d, s, ok;
    GetWindowRect(dialog, &d);
    GetWindowRect(spin, &s);
    GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
    EXPECT_EQ(d.left, kDialogLeft);
    EXPECT_EQ(d.top, kDialogTop);
    EXPECT_EQ(d.right - d.left, kDialogWidth);
    EXPECT_EQ(d.bottom - d.top, kDialogHeight);
    EXPECT_EQ(s.left - d.left, kSpinLeft);
    EXPECT_EQ(s.top - d.top, kSpinTop);
    EXPECT_EQ(s.right - s.left, kSpinWidth);
    EXPECT_EQ(s.bottom - s.top, kSpinHeight);
    EXPECT_EQ(ok.left - d.left, kOkLeft);
    EXPECT_EQ(ok.top - d.top, kOkTop);
    EXPECT_EQ(ok.right - ok.left, kOkWidth);
    EXPECT_EQ(ok.bottom - ok.top, kOkHeight);
    // An odd width, here 15, leaves 7 columns on each side of the middle one.
    EXPECT_EQ((s.right - s.left) % 2, 1) << "the arrows have a middle column";
}

TEST_F(SpinDemo, AHeldUpperHalfStepsOneByOneToTheUpperLimitAndStaysThere) {
    EXPECT_EQ(Shown(), "50");
    Hold(Upper(), 4000);
    std::vector<int> expected;
    for (int v = 51; v <= 100; ++v) expected.push_back(v);
    std::vector<int> ups = ValuesOf(SB_LINEUP);
    // More than 50 reports are needed both for the range copied below and for steps[50].
    ASSERT_GT(ups.size(), expected.size()) << "the press kept repeating at the limit";
    EXPECT_EQ(std::vector<int>(ups.begin(), ups.begin() + 50), expected);
    for (size_t i = 50; i < ups.size(); ++i) EXPECT_EQ(ups[i], 100);
    // The first 50 reports climb from 51 to 100. Index 50 is the first step that cannot move, and
    // it reports the limit; the end of the press reports SPIN_STATUS_WITHIN although the value is
    // still 100.
    EXPECT_EQ(steps[50].status, SPIN_STATUS_UPPER_LIMIT);
    EXPECT_EQ(steps.back(), (Step{SB_ENDSCROLL, 100, SPIN_STATUS_WITHIN}));
    EXPECT_EQ(Shown(), "100");
}

TEST_F(SpinDemo, TheRightButtonOnTheLowerHalfStepsByTenToTheLowerLimit) {
    Hold(Lower(), 600, MouseButton::Right);
    std::vector<int> downs = ValuesOf(SB_PAGEDOWN);
    ASSERT_GE(downs.size(), 6u);
    // From 50, the fifth step reaches 0 and the sixth stays there.
    EXPECT_EQ(std::vector<int>(downs.begin(), downs.begin() + 6), (std::vector<int>{40, 30, 20, 10, 0, 0}));
    EXPECT_EQ(Shown(), "0");
}

TEST_F(SpinDemo, ShiftTakesALimitWithTheLeftButtonAndTheStartWithTheRight) {
    struct Case {
        MouseButton button;
        bool upper;
        UINT code;
        const char* shown;
    };
    // The cases run in one dialog and each starts from the value the last one left: 50, 100, 50,
    // 0, 50. In this order every case changes the number, so a press without effect would be
    // noticed.
    for (Case c : {Case{MouseButton::Left, true, SB_TOP, "100"}, Case{MouseButton::Right, false, SB_THUMBTRACK, "50"},
                   Case{MouseButton::Left, false, SB_BOTTOM, "0"}, Case{MouseButton::Right, true, SB_THUMBPOSITION, "50"}}) {
        SCOPED_TRACE(c.code);
        steps.clear();
        IPoint at = c.upper ? Upper() : Lower();
        driver.ButtonDown(at, c.button, {.shift = true});
        driver.Advance(500);
        driver.ButtonUp(at, c.button);
        ASSERT_EQ(steps.size(), 2u) << "the code and the end, no repeats";
        EXPECT_EQ(steps[0].code, c.code);
        EXPECT_EQ(steps[1].code, static_cast<UINT>(SB_ENDSCROLL));
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(SpinDemo, ATypedNumberIsWhereTheNextStepStarts) {
    struct Case {
        const char* typed;
        const char* shownAfterAClick;
    };
    // The cases build on each other. The step is added before the limits apply: 500 + 1 is cut to
    // 100, and -20 + 1 = -19 is raised to 0. "abc" counts as 0 and gives 1; the empty case then
    // types nothing, so that 1 becomes 2.
    for (Case c : {Case{"75", "76"}, Case{"500", "100"}, Case{"-20", "0"}, Case{"abc", "1"}, Case{"", "2"}}) {
        SCOPED_TRACE(c.typed);
        TypeValue(c.typed);
        driver.Click(Upper());
        EXPECT_EQ(Shown(), c.shownAfterAClick);
    }
}

TEST_F(SpinDemo, OkAcceptsTheValueShownClampedAndEndsTheProgram) {
    // No step follows the typing, so the 100 in the result shows that OK applies the limits
    // itself.
    TypeValue("250");
    driver.Click(InDialog(kOkX, kOkY));
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(driver.ExitCode(), 0);
    EXPECT_EQ(results, std::vector<int>{100});
    win16::Accounting held = driver.FinalAccounting();
    EXPECT_EQ(held.timers, 0);
    EXPECT_EQ(held.procInstances, 0);
    EXPECT_EQ(held.gdiObjects, 0);
}

TEST_F(SpinDemo, EscClosesTheDialogWithoutAResult) {
    driver.KeyPress(VK_ESCAPE);
    ASSERT_TRUE(driver.Finished());
    // The exit code is the same as after OK, so only the missing result tells the two endings
    // apart.
    EXPECT_EQ(driver.ExitCode(), 0);
    EXPECT_TRUE(results.empty());
}

TEST(SpinDemoStart, WithoutItsClassTheDemoEndsAtOnceWithOne) {
    // Uses a driver of its own, because the fault has to be set before Start and the fixture would
    // already have opened the dialog.
    win16::headless::Driver driver;
    driver.InjectFault({"RegisterClass", SPIN_ARROW_CLASS_NAME, 1});
    driver.Start(spin_demo::ModuleImage(), "");
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(driver.ExitCode(), 1);
}

TEST_F(SpinDemo, PictureOfTheDialog) {
    Hold(Upper(), 300);
    // The button stays down while the screen is read, so the picture shows the arrows pressed; the
    // hold before it has moved the number on from 50.
    driver.ButtonDown(Upper());
    RECT d;
    GetWindowRect(dialog, &d);
    // The screen comes as one list, row after row, so pixel (x, y) is at y * width + x. The loops
    // copy the dialog's rectangle from it, right and bottom edges excluded, which matches the size
    // given to WritePng.
    std::vector<win16::headless::Pixel> all = driver.ScreenPixels();
    win16::ISize screen = driver.ScreenSize();
    std::vector<win16::headless::Pixel> part;
    for (int y = d.top; y < d.bottom; ++y)
        for (int x = d.left; x < d.right; ++x) part.push_back(all[static_cast<size_t>(y * screen.width + x)]);
    std::string path = std::string(KORVANE_BINARY_DIR) + "/pictures/spin_demo_headless.png";
    std::filesystem::create_directories(std::string(KORVANE_BINARY_DIR) + "/pictures");
    EXPECT_TRUE(win16::headless::WritePng(path, {d.right - d.left, d.bottom - d.top}, part));
    driver.ButtonUp(Upper());
}

}  // namespace
}  // namespace spin_demo_test
