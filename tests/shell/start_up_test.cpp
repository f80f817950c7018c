// What start-up prepares for both modes and tears down again: the pen
// registration and the help hook; and when saver mode refuses to start.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "test_support/module_support/res_file.h"
#include "test_support/module_support/saver_driver.h"
#include "resource_ids.h"
#include "settings/settings_store.h"
#include "shell/saver_shell.h"
#include "win16/headless_pen.h"

namespace {

using korvane_test::ExpectAllReleased;
using korvane_test::ScreenOptions;
using win16::headless::Driver;
using win16::headless::Fault;
using PenCalls = std::vector<std::pair<unsigned, int>>;

TEST(StartUp, TheSaverWindowIsAFullScreenTopMostBlackUntitledPopupOfItsClass) {
    Driver driver(ScreenOptions(640, 480));
    // Start returns while the saver is still running, so its window and class can be examined
    // through the module's globals until a key ends it.
    driver.Start(korvane::ModuleImage(), "/s");
    ASSERT_FALSE(driver.Finished());
    ASSERT_NE(saverWindow, 0);
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(saverInstance, "WindowsScreenSaverClass", &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS));
    EXPECT_EQ(wc.lpfnWndProc, reinterpret_cast<WNDPROC>(SCREENSAVERPROC));
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.cbWndExtra, 0);
    EXPECT_EQ(wc.hCursor, 0) << "no pointer shows over the saver";
    EXPECT_EQ(wc.hbrBackground, GetStockObject(BLACK_BRUSH));
    EXPECT_NE(wc.hIcon, 0);
    // LoadIcon returns the same handle for an icon that is already loaded, so comparing handles
    // shows that the class uses this resource.
    EXPECT_EQ(wc.hIcon, LoadIcon(saverInstance, MAKEINTRESOURCE(ICON_SAVER)));
    EXPECT_EQ(wc.lpszMenuName, nullptr);

    // WS_CAPTION is in the mask but not in the expected value, so a border or a dialog frame fails
    // the test too. The masked style must be 0x90000000: popup 0x80000000 plus visible 0x10000000.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(saverWindow, GWL_STYLE)) & (WS_POPUP | WS_CAPTION | WS_VISIBLE),
              static_cast<DWORD>(WS_POPUP | WS_VISIBLE));
    EXPECT_TRUE(GetWindowLong(saverWindow, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT r;
    GetWindowRect(saverWindow, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
    EXPECT_EQ(GetWindowTextLength(saverWindow), 0);
    EXPECT_EQ(GetParent(saverWindow), 0);
    driver.KeyPress(VK_SPACE);
    EXPECT_TRUE(driver.Finished());
}

TEST(StartUp, RegistersWithThePenExtensionsAroundSaverMode) {
    // Has to be in place before Start, because the module registers with the pen extensions during
    // start-up. It is installed apart from the driver and so is removed separately at the end.
    win16::headless::InstallPenStandIn();
    Driver driver(ScreenOptions(640, 480));
    driver.Start(korvane::ModuleImage(), "/s");
    ASSERT_FALSE(driver.Finished());
    // Comparing the whole list also rules out repeated calls: one registration while the saver
    // runs, and its undoing added only once the run is over.
    EXPECT_EQ(win16::headless::PenStandInCalls(), (PenCalls{{RPA_DEFAULT, TRUE}}));
    driver.KeyPress(VK_SPACE);
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(win16::headless::PenStandInCalls(), (PenCalls{{RPA_DEFAULT, TRUE}, {RPA_DEFAULT, FALSE}}));
    win16::headless::RemovePenStandIn();
}

TEST(StartUp, RegistersWithThePenExtensionsAroundConfigureMode) {
    win16::headless::InstallPenStandIn();
    Driver driver(ScreenOptions(640, 480));
    driver.Start(korvane::ModuleImage(), "/c");
    while (!driver.Finished()) driver.KeyPress(VK_ESCAPE);
    EXPECT_EQ(win16::headless::PenStandInCalls(), (PenCalls{{RPA_DEFAULT, TRUE}, {RPA_DEFAULT, FALSE}}));
    win16::headless::RemovePenStandIn();
}

TEST(StartUp, InstallsTheHelpHookForTheRunAndRemovesIt) {
    Driver driver(ScreenOptions(640, 480));
    driver.Start(korvane::ModuleImage(), "/s");
    ASSERT_FALSE(driver.Finished());
    // RegisterWindowMessage gives numbers from 0xC000 to 0xFFFF, or 0 when it fails, so the lower
    // bound rules out a failure as well.
    EXPECT_GE(helpMessage, 0xC000u) << "a registered message";
    EXPECT_NE(helpHookProc, nullptr);
    EXPECT_EQ(previousHook, 0u) << "no hook was installed before ours";
    // The hook is installed through a procedure instance, so a running saver holds one of each,
    // and both must be given back at the end.
    EXPECT_EQ(driver.CurrentAccounting().hooks, 1);
    EXPECT_EQ(driver.CurrentAccounting().procInstances, 1);
    driver.KeyPress(VK_SPACE);
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(driver.FinalAccounting().hooks, 0);
    EXPECT_EQ(driver.FinalAccounting().procInstances, 0);
}

TEST(StartUp, WithoutAHelpMessageNoHookIsMadeOrRemoved) {
    Driver driver(ScreenOptions(640, 480));
    driver.InjectFault(Fault{"RegisterWindowMessage", ""});
    driver.Start(korvane::ModuleImage(), "/s");
    ASSERT_FALSE(driver.Finished());
    EXPECT_EQ(helpMessage, 0u);
    // Counts the requests for a procedure instance, not the successes: without a message to post,
    // start-up must not even ask for one. The same count after the exit covers the tear-down.
    EXPECT_EQ(driver.FaultQueries("MakeProcInstance"), 0);
    EXPECT_EQ(driver.CurrentAccounting().hooks, 0);
    EXPECT_EQ(driver.CurrentAccounting().procInstances, 0);
    driver.KeyPress(VK_SPACE);
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(driver.ExitCode(), 0);
    EXPECT_EQ(driver.FaultQueries("MakeProcInstance"), 0);
    ExpectAllReleased(driver.FinalAccounting());
}

TEST(StartUp, WithoutAProcedureInstanceForTheHookTheSaverRunsWithoutIt) {
    Driver driver(ScreenOptions(640, 480));
    driver.InjectFault(Fault{"MakeProcInstance", "", 1});
    driver.Start(korvane::ModuleImage(), "/s");
    ASSERT_FALSE(driver.Finished());
    // The message is registered before the procedure instance is asked for, so it stays valid
    // although the hook is missing.
    EXPECT_NE(helpMessage, 0u);
    EXPECT_EQ(helpHookProc, nullptr);
    EXPECT_EQ(driver.CurrentAccounting().hooks, 0);
    driver.KeyPress(VK_SPACE);
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(driver.ExitCode(), 0);
    ExpectAllReleased(driver.FinalAccounting());
}

TEST(StartUp, CutsTheSectionNameToItsBufferAndRegistersTheMessageUnderIt) {
    // The name has to be longer than the section buffer for the cut to show. One byte of the
    // buffer goes to the terminating null, which leaves SAVER_SECTION_BYTES - 1 letters.
    const std::string name(60, 'Q');
    const std::vector<uint8_t> resources =
        korvane_test::WithStringTable(korvane::ModuleImage().resources, {{STR_SETTINGS_SECTION, name}});
    win16::ModuleImage image = korvane::ModuleImage();
    // The bytes belong to a local declared before the image and the driver, so they outlast both.
    image.resources = resources;
    Driver driver(ScreenOptions(640, 480));
    driver.Start(image, "/s");
    ASSERT_FALSE(driver.Finished());
    EXPECT_EQ(std::string(saverSection), name.substr(0, SAVER_SECTION_BYTES - 1));
    // Registering the same string again returns the same number. A match therefore shows that
    // start-up used the cut name, not all 60 letters.
    EXPECT_EQ(RegisterWindowMessage(name.substr(0, SAVER_SECTION_BYTES - 1).c_str()), helpMessage);
    driver.KeyPress(VK_SPACE);
    ASSERT_TRUE(driver.Finished());
}

// Saver mode ends at once with 0 when its window cannot be made, after the
// same tear-down as a normal run.
class SaverWindowFault : public ::testing::TestWithParam<const char*> {};

TEST_P(SaverWindowFault, EndsSaverModeWithZero) {
    win16::headless::InstallPenStandIn();
    Driver driver(ScreenOptions(640, 480));
    // The class name limits the fault to the saver's own window, so other classes and windows are
    // not affected.
    driver.InjectFault(Fault{GetParam(), "WindowsScreenSaverClass"});
    driver.Start(korvane::ModuleImage(), "/s");
    // No key is pressed: the run has to end within Start.
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(driver.ExitCode(), 0);
    EXPECT_EQ(saverWindow, 0);
    // Pen registration comes before the window is made, so it must be undone even though no window
    // ever existed.
    EXPECT_EQ(win16::headless::PenStandInCalls(), (PenCalls{{RPA_DEFAULT, TRUE}, {RPA_DEFAULT, FALSE}}));
    ExpectAllReleased(driver.FinalAccounting());
    win16::headless::RemovePenStandIn();
}

INSTANTIATE_TEST_SUITE_P(Steps, SaverWindowFault, ::testing::Values("RegisterClass", "CreateWindowEx"));

// A second process of the module, started in saver mode while the first one
// runs, refuses with 0 before it registers or shows anything.
TEST(StartUp, ASecondInstanceRefusesSaverModeWhileAnotherRuns) {
    // mkdtemp replaces the X's in place, hence the writable string; runtime is copied from it
    // afterwards and holds the final name. Both processes use this directory, and no other run of
    // the test shares it.
    std::string pattern = (std::filesystem::temp_directory_path() / "korvane-instances-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string runtime = pattern;
    int go[2];
    ASSERT_EQ(pipe(go), 0);

    // Forks before the first driver exists, so the child does not inherit a running platform.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child: wait for the first saver, then try to start another.
        close(go[1]);
        char byte;
        // Blocks until the parent reports its saver running. The child has closed its own copy of
        // the write end, so if the parent goes away without writing, read returns 0 and the child
        // leaves with 10.
        if (read(go[0], &byte, 1) != 1) _exit(10);
        // Test failures recorded in the child would not reach the parent, so the exit status
        // carries the first check that failed: 11 still running, 12 a wrong exit code, 13 a class
        // registration attempted, 14 a window left over.
        int verdict = 0;
        {
            // The inner block ends the second driver before _exit, which runs no destructors.
            win16::headless::Options options = ScreenOptions(640, 480);
            options.runtimeDirectory = runtime;
            Driver second(options);
            second.Start(korvane::ModuleImage(), "/s");
            if (!second.Finished()) verdict = 11;
            else if (second.ExitCode() != 0) verdict = 12;
            else if (second.FaultQueries("RegisterClass") != 0) verdict = 13;
            else if (second.FinalAccounting().windows != 0) verdict = 14;
        }
        _exit(verdict);
    }

    close(go[0]);
    win16::headless::Options options = ScreenOptions(640, 480);
    options.runtimeDirectory = runtime;
    Driver first(options);
    first.Start(korvane::ModuleImage(), "/s");
    ASSERT_FALSE(first.Finished());
    // Sent only after the first saver is known to be running; otherwise the child could start
    // first and be the one that is accepted.
    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second instance's verdict (see the test)";

    EXPECT_FALSE(first.Finished()) << "the first saver keeps running";
    first.KeyPress(VK_SPACE);
    ASSERT_TRUE(first.Finished());
    EXPECT_EQ(first.ExitCode(), 0);
    std::filesystem::remove_all(runtime);
}

}  // namespace
