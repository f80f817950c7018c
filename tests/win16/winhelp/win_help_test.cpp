// WinHelp as a caller meets it: help opens, comes forward, changes topic and
// quits; every way it can fail answers 0 and leaves no window behind.
#include "help_task.h"

namespace help_test {
namespace {

// The topics are numbered 1 and 2 and have different titles, so a test can tell by title which one
// is shown, and 3 is a number the file does not have.
constexpr const char* kTwoTopics =
    "WIN16HELP 1\n"
    "TOPIC 1 First topic\n"
    "The first topic's text.\n"
    "TOPIC 2 Second topic\n"
    "The second topic's text.\n";

using WinHelpTest = HelpTaskTest;

// This test writes no help file itself, unlike TheWindowsDirectoryCopyComesFirst, which puts its
// own control.hlp in front of this one.
TEST_F(WinHelpTest, TheShippedFileOpensOnThePasswordTopic) {
    EXPECT_TRUE(Help("control.hlp", HELP_CONTEXT, 9000));
    HWND help = HelpWindow();
    ASSERT_NE(help, 0);
    EXPECT_TRUE(IsWindowVisible(help));
    EXPECT_EQ(GetActiveWindow(), help);
    EXPECT_EQ(GetParent(help), 0) << "a top-level window of its own, owned by no one";
    // Asserted, not just expected: the next check reads through the result, and null is the answer
    // for a window that is not the help window.
    ASSERT_TRUE(win16::winhelp::HelpTopicShown(help));
    EXPECT_EQ(win16::winhelp::HelpTopicShown(help)->title, "The screen-saver password");
    char caption[64];
    GetWindowText(help, caption, sizeof caption);
    EXPECT_STREQ(caption, "Help - The screen-saver password") << "the topic's title";
}

TEST_F(WinHelpTest, QuitClosesTheWindowAndIsHarmlessWithoutOne) {
    ASSERT_TRUE(Help("control.hlp", HELP_CONTEXT, 9000));
    EXPECT_TRUE(Help("control.hlp", HELP_QUIT, 0));
    EXPECT_EQ(HelpWindow(), 0);
    EXPECT_EQ(GetActiveWindow(), window) << "the activation goes back";
    // With no help window left there is nothing to close, and the answer is still success, so a
    // caller may quit help without knowing whether it was opened.
    EXPECT_TRUE(Help("control.hlp", HELP_QUIT, 0));
    EXPECT_EQ(driver.CurrentAccounting().gdiObjects, 0) << "the help window's font went with it";
}

TEST_F(WinHelpTest, ASecondRequestBringsTheSameWindowForwardOnTheNewTopic) {
    WriteHelpFile("two.hlp", kTwoTopics);
    ASSERT_TRUE(Help("two.hlp", HELP_CONTEXT, 1));
    HWND help = HelpWindow();
    // The activation is first taken away from help. Without this step the checks for the active
    // and front window could pass even if the second request did nothing.
    SetActiveWindow(window);
    driver.Idle();
    ASSERT_EQ(GetActiveWindow(), window);
    EXPECT_TRUE(Help("two.hlp", HELP_CONTEXT, 2));
    EXPECT_EQ(HelpWindow(), help) << "one help window";
    EXPECT_EQ(GetActiveWindow(), help);
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), help) << "in front";
    EXPECT_EQ(win16::winhelp::HelpTopicShown(help)->title, "Second topic");
}

// The data passed is 0, which is no topic's number in this file, so the first topic is chosen by
// its place and not by a lookup.
TEST_F(WinHelpTest, ContentsShowsTheFirstTopic) {
    WriteHelpFile("two.hlp", kTwoTopics);
    EXPECT_TRUE(Help("two.hlp", HELP_CONTENTS, 0));
    EXPECT_EQ(win16::winhelp::HelpTopicShown(HelpWindow())->title, "First topic");
}

TEST_F(WinHelpTest, TheWindowsDirectoryCopyComesFirst) {
    // Same file name and same context number as the shipped topic: the title alone shows which
    // copy was read.
    WriteHelpFile("control.hlp", "WIN16HELP 1\nTOPIC 9000 The local copy\nIts text.\n");
    ASSERT_TRUE(Help("control.hlp", HELP_CONTEXT, 9000));
    EXPECT_EQ(win16::winhelp::HelpTopicShown(HelpWindow())->title, "The local copy");
}

// One way for a request to fail. `name` becomes the end of the test's name, and `fault` says
// whether the failure is injected or comes from the file and context.
struct Failure {
    const char* name;
    const char* file;
    DWORD context;
    bool fault;
};

class WinHelpFailure : public HelpTaskTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(WinHelpFailure, AnswersZeroAndShowsNothing) {
    const Failure& f = GetParam();
    // Topic 1 is well formed and stands before the broken line, and the DamagedFile case asks for
    // topic 1. The refusal therefore shows that one bad line spoils the whole file.
    WriteHelpFile("damaged.hlp", "WIN16HELP 1\nTOPIC 1 Fine\nTOPIC x Broken\n");
    WriteHelpFile("two.hlp", kTwoTopics);
    if (f.fault) driver.InjectFault({"WinHelp", "", 1});
    EXPECT_FALSE(Help(f.file, HELP_CONTEXT, f.context));
    EXPECT_EQ(HelpWindow(), 0);
    EXPECT_EQ(GetActiveWindow(), window);
}

TEST_P(WinHelpFailure, LeavesAnOpenWindowAsItWas) {
    const Failure& f = GetParam();
    WriteHelpFile("damaged.hlp", "WIN16HELP 1\nTOPIC 1 Fine\nTOPIC x Broken\n");
    WriteHelpFile("two.hlp", kTwoTopics);
    ASSERT_TRUE(Help("two.hlp", HELP_CONTEXT, 1));
    HWND help = HelpWindow();
    // Armed only after the first request has opened the window: the fault lasts for one call, and
    // the opening would otherwise use it up.
    if (f.fault) driver.InjectFault({"WinHelp", "", 1});
    EXPECT_FALSE(Help(f.file, HELP_CONTEXT, f.context));
    EXPECT_EQ(HelpWindow(), help);
    EXPECT_EQ(win16::winhelp::HelpTopicShown(help)->title, "First topic");
}

// Each case runs through both tests above. InjectedFault asks for a file and topic that do exist,
// so the fault alone can make it fail; UnknownContext asks for 3 where the file has 1 and 2.
INSTANTIATE_TEST_SUITE_P(Cases, WinHelpFailure,
                         ::testing::Values(Failure{"MissingFile", "nowhere.hlp", 1, false},
                                           Failure{"DamagedFile", "damaged.hlp", 1, false},
                                           Failure{"UnknownContext", "two.hlp", 3, false},
                                           Failure{"NoName", "", 1, false},
                                           Failure{"APathUpwards", "../two.hlp", 1, false},
                                           Failure{"AnAbsolutePath", "/etc/hostname", 1, false},
                                           Failure{"InjectedFault", "two.hlp", 1, true}),
                         [](const ::testing::TestParamInfo<Failure>& c) { return std::string(c.param.name); });

TEST_F(WinHelpTest, AnInjectedFaultRefusesQuitToo) {
    ASSERT_TRUE(Help("control.hlp", HELP_CONTEXT, 9000));
    driver.InjectFault({"WinHelp", "control.hlp", 1});
    EXPECT_FALSE(Help("control.hlp", HELP_QUIT, 0));
    // A refused quit must leave the window open, so that the same call can be made again and then
    // succeed.
    EXPECT_NE(HelpWindow(), 0);
    EXPECT_TRUE(Help("control.hlp", HELP_QUIT, 0)) << "the fault was for one call";
    EXPECT_GE(driver.FaultQueries("WinHelp"), 2);
}

// A task may name a class of its own like the help window's: its windows
// are never the help window, and help still opens one of its own.
TEST_F(WinHelpTest, ATaskWindowOfTheSameClassNameIsNotTheHelpWindow) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = static_cast<HINSTANCE>(win16::ModuleInstance());
    wc.lpszClassName = "HelpWindow";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND look_alike = CreateWindowEx(0, "HelpWindow", "Not help", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 100, 80, 0, 0,
                                     wc.hInstance, nullptr);
    ASSERT_NE(look_alike, 0);
    driver.Idle();
    // The look-alike exists and is visible by now, so a search by class name alone would find it
    // here.
    EXPECT_EQ(HelpWindow(), 0);
    EXPECT_EQ(win16::winhelp::HelpTopicShown(look_alike), nullptr);
    EXPECT_EQ(win16::winhelp::HelpScrollPosition(look_alike), -1);
    ASSERT_TRUE(Help("control.hlp", HELP_CONTEXT, 9000));
    HWND help = HelpWindow();
    ASSERT_NE(help, 0);
    EXPECT_NE(help, look_alike);
    ASSERT_TRUE(win16::winhelp::HelpTopicShown(help));
    EXPECT_TRUE(Help("control.hlp", HELP_QUIT, 0));
    EXPECT_TRUE(IsWindow(look_alike)) << "quitting help leaves the task's window alone";
}

TEST_F(WinHelpTest, CommandsWeDoNotKnowAnswerZero) {
    // Other tests open control.hlp successfully, so it is the command that is refused here and not
    // the file.
    EXPECT_FALSE(Help("control.hlp", HELP_HELPONHELP, 0));
    EXPECT_FALSE(Help("control.hlp", 0x7777, 0));
    EXPECT_EQ(HelpWindow(), 0);
}

}  // namespace
}  // namespace help_test
