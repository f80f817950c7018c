// The command line picks the mode: six words, compared whole and without
// regard to case; anything else opens the configuration dialog.
#include <gtest/gtest.h>

#include <ostream>

#include "test_support/module_support/dialog_session.h"
#include "test_support/module_support/saver_driver.h"
#include "shell/saver_shell.h"

namespace {

using korvane_test::ScreenOptions;
using win16::headless::Driver;
using win16::headless::Fault;

// One command line and the mode it must select: saver is true for the saver, false for the
// configuration dialog.
struct LineCase {
    const char* name;
    const char* line;
    bool saver;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CommandLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLine, SelectsTheMode) {
    const LineCase& c = GetParam();
    // Each case gets its own driver, so window and call counts start afresh.
    Driver driver(ScreenOptions(640, 480));
    driver.Start(korvane::ModuleImage(), c.line);
    if (c.saver) {
        ASSERT_FALSE(driver.Finished()) << "saver mode runs until input ends it";
        EXPECT_NE(saverWindow, 0);
        // The query count serves as a call counter here; no fault is injected in this test.
        EXPECT_EQ(driver.FaultQueries("RegisterClass"), 1);
        // No control.ini has been written, so protection is off and one key ends the saver without
        // a password prompt.
        driver.KeyPress(VK_SPACE);
        ASSERT_TRUE(driver.Finished());
        EXPECT_EQ(driver.ExitCode(), 0);
    } else {
        // Configure mode shows the configuration dialog, registers no class
        // and shows no saver window.
        ASSERT_FALSE(driver.Finished()) << "the dialog waits for its user";
        EXPECT_EQ(korvane_test::WindowText(GetActiveWindow()), "Korvane");
        EXPECT_EQ(driver.FaultQueries("RegisterClass"), 0);
        EXPECT_EQ(saverWindow, 0);
        driver.KeyPress(VK_ESCAPE);
        ASSERT_TRUE(driver.Finished());
        // The exit status tells the modes apart: 1 after the dialog has run, 0 after the saver.
        EXPECT_EQ(driver.ExitCode(), 1);
    }
}

// Blanks are not trimmed and prefixes don't count, so " /s", "/s " and "/saver" all open the
// dialog. The /c forms give the same result as an empty line or an unknown word.
INSTANTIATE_TEST_SUITE_P(
    Words, CommandLine,
    ::testing::Values(LineCase{"SlashS", "/s", true}, LineCase{"DashS", "-s", true}, LineCase{"BareS", "s", true},
                      LineCase{"SlashUpperS", "/S", true}, LineCase{"DashUpperS", "-S", true},
                      LineCase{"BareUpperS", "S", true}, LineCase{"SlashC", "/c", false},
                      LineCase{"DashC", "-c", false}, LineCase{"BareC", "c", false},
                      LineCase{"SlashUpperC", "/C", false}, LineCase{"Empty", "", false},
                      LineCase{"BlankBefore", " /s", false}, LineCase{"BlankAfter", "/s ", false},
                      LineCase{"TwoWords", "/s /c", false}, LineCase{"TextAfter", "/saver", false},
                      LineCase{"OtherWord", "/p", false}),
    korvane_test::CaseName());

TEST(ConfigureMode, EndsWithOneOnceTheDialogHasRun) {
    Driver driver(ScreenOptions(640, 480));
    // Esc is repeated until the program ends, so the test relies only on the final status, not on
    // the number of key presses.
    driver.Start(korvane::ModuleImage(), "/c");
    while (!driver.Finished()) driver.KeyPress(VK_ESCAPE);
    EXPECT_EQ(driver.ExitCode(), 1);
}

TEST(ConfigureMode, WithoutAProcedureInstanceEndsWithZeroAndNoDialog) {
    Driver driver(ScreenOptions(640, 480));
    // Must come before Start, which runs the module up to the point where it waits for input; by
    // then the procedure instance would already have been made.
    driver.InjectFault(Fault{"MakeProcInstance", ""});
    driver.Start(korvane::ModuleImage(), "/c");
    // The program ends within Start, without any input, because no dialog is there to wait for.
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(driver.ExitCode(), 0);
    EXPECT_EQ(driver.FaultQueries("DialogBox"), 0);
    // The early way out must also give back everything acquired up to the failure.
    korvane_test::ExpectAllReleased(driver.FinalAccounting());
}

}  // namespace
