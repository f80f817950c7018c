// The system menu from the keyboard: sequences of keys and the system
// command each one ends in, with and without Close greyed; and the message
// filter called with MSGF_MENU for every message of the menu's loop.
#include <string>

#include "menu_task.h"

namespace menu_test {
namespace {

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits only.
struct Sequence {
    const char* name;
    bool greyClose;
    std::vector<std::string> keys;   // "Up", "Down", "Enter", "Esc", "Alt", "F10" or a letter typed
    std::vector<WPARAM> commands;    // WM_SYSCOMMAND after Alt+Space's SC_KEYMENU
};

// Anything that is not one of the named keys is typed as text, so a misspelt key name would be
// typed letter by letter and not reported.
void Press(win16::headless::Driver& driver, const std::string& key) {
    if (key == "Up") return driver.KeyPress(VK_UP);
    if (key == "Down") return driver.KeyPress(VK_DOWN);
    if (key == "Enter") return driver.KeyPress(VK_RETURN);
    if (key == "Esc") return driver.KeyPress(VK_ESCAPE);
    if (key == "Alt") return driver.KeyPress(VK_MENU, {false, false, true});
    if (key == "F10") return driver.KeyPress(VK_F10);
    driver.Type(key);
}

class MenuKeys : public MenuTaskTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(MenuKeys, EndInTheirCommand) {
    const Sequence& s = GetParam();
    script = {};
    script.greyClose = s.greyClose;
    // Swallowing the commands keeps them from their default handling. Otherwise SC_CLOSE would
    // destroy the window, which is still needed for the check on the activation.
    script.swallowed = {SC_CLOSE, SC_TASKLIST, SC_MOVE};
    Start();
    AltSpace();
    // Has to stop the test when it fails, as the keys would otherwise go to the window and not to
    // the menu.
    ASSERT_TRUE(MenuOpen());
    for (const std::string& key : s.keys) Press(driver, key);
    EXPECT_FALSE(MenuOpen()) << "every sequence closes the menu";
    // Alt+Space sends SC_KEYMENU itself, so that comes first in every row, even where the menu
    // ends in nothing.
    std::vector<WPARAM> expected{SC_KEYMENU};
    expected.insert(expected.end(), s.commands.begin(), s.commands.end());
    EXPECT_EQ(Commands(), expected);
    EXPECT_EQ(GetActiveWindow(), window) << "the menu never takes the activation";
}

// The menu opens with Move lit. Down goes to Close, then over the separator to SC_TASKLIST, then
// round to Move. With Close greyed, Up wraps to SC_TASKLIST and a second Up passes both the
// separator and Close to reach Move. A letter picks its item at once, without Enter; one that is
// unknown or greyed leaves the menu open, which is why those rows end with Esc.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuKeys,
    ::testing::Values(
        Sequence{"EnterTakesTheFirstItem", false, {"Enter"}, {SC_MOVE}},
        Sequence{"DownThenEnterCloses", false, {"Down", "Enter"}, {SC_CLOSE}},
        Sequence{"TheSeparatorIsSkipped", false, {"Down", "Down", "Enter"}, {SC_TASKLIST}},
        Sequence{"UpWrapsToTheLastItem", false, {"Up", "Enter"}, {SC_TASKLIST}},
        Sequence{"DownWrapsToTheFirstItem", false, {"Down", "Down", "Down", "Enter"}, {SC_MOVE}},
        Sequence{"UpAndDownCancelOut", false, {"Down", "Up", "Enter"}, {SC_MOVE}},
        Sequence{"LetterC", false, {"c"}, {SC_CLOSE}},
        Sequence{"LetterWInCapitals", false, {"W"}, {SC_TASKLIST}},
        Sequence{"LetterM", false, {"m"}, {SC_MOVE}},
        Sequence{"AnUnknownLetterDoesNothing", false, {"x", "Esc"}, {}},
        Sequence{"EscClosesWithNothing", false, {"Esc"}, {}},
        Sequence{"F10ClosesWithNothing", false, {"Down", "F10"}, {}},
        Sequence{"AltPressedAgainKeepsTheMenuOpen", false, {"Alt", "Down", "Enter"}, {SC_CLOSE}},
        Sequence{"GreyedCloseIsSkippedGoingDown", true, {"Down", "Enter"}, {SC_TASKLIST}},
        Sequence{"GreyedCloseIsSkippedGoingUp", true, {"Up", "Up", "Enter"}, {SC_MOVE}},
        Sequence{"GreyedCloseRefusesItsLetter", true, {"c", "Esc"}, {}},
        Sequence{"OtherLettersStillWorkWithCloseGreyed", true, {"w"}, {SC_TASKLIST}}),
    [](const ::testing::TestParamInfo<Sequence>& c) { return std::string(c.param.name); });

TEST_F(MenuTaskTest, AltSpaceOpensNothingForAWindowWithoutASystemMenu) {
    script = {};
    // The style lacks WS_SYSMENU, so the same keys have no menu to open.
    script.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    Start();
    AltSpace();
    EXPECT_FALSE(MenuOpen());
}

TEST_F(MenuTaskTest, TheMessageFilterSeesEveryMessageOfTheMenuWithMsgfMenu) {
    script = {};
    script.hook = true;
    Start();
    AltSpace();
    driver.KeyPress(VK_DOWN);
    driver.KeyPress(VK_ESCAPE);
    std::vector<UINT> inMenu;
    for (auto [code, message] : filtered) {
        EXPECT_EQ(code, MSGF_MENU) << "only the menu's loop calls the filter here";
        inMenu.push_back(message);
    }
    // Space's release, Down pressed and released, Esc pressed.
    auto count = [&](UINT m) { return std::count(inMenu.begin(), inMenu.end(), m); };
    EXPECT_EQ(count(WM_KEYDOWN), 2);
    // A release arrives as WM_KEYUP or WM_SYSKEYUP depending on whether Alt is down, so the two
    // are added up. Esc's own release is not counted on, because its press has already ended the
    // loop.
    EXPECT_GE(count(WM_KEYUP) + count(WM_SYSKEYUP), 2);
}

TEST_F(MenuTaskTest, AKeyTheFilterEatsNeverReachesTheMenu) {
    script = {};
    script.hook = true;
    // The same keys without the filter are the row DownThenEnterCloses, which ends in SC_CLOSE.
    script.hookEats = VK_DOWN;
    script.swallowed = {SC_CLOSE, SC_TASKLIST, SC_MOVE};
    Start();
    AltSpace();
    driver.KeyPress(VK_DOWN);
    driver.KeyPress(VK_RETURN);
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{SC_KEYMENU, SC_MOVE})) << "Down was eaten, so Move stayed lit";
}

TEST_F(MenuTaskTest, TimersGoOnWhileTheMenuIsOpen) {
    script = {};
    Start();
    // Static because a lambda passed as a plain callback cannot capture a local; set to 0
    // separately so that a repeated run starts afresh.
    static int ticks = 0;
    ticks = 0;
    SetTimer(window, 7, 100, [](HWND, UINT, UINT, DWORD) { ++ticks; });
    AltSpace();
    // Ticks fall due at 100, 200, 300, 400 and 500 ms, which makes 5; the extra 50 ms keep the
    // count clear of the next one.
    driver.Advance(550);
    EXPECT_TRUE(MenuOpen());
    EXPECT_EQ(ticks, 5);
    driver.KeyPress(VK_ESCAPE);
}

TEST_F(MenuTaskTest, TheMenuEndsWhenItsWindowGoes) {
    script = {};
    Start();
    SetTimer(window, 9, 100, [](HWND hwnd, UINT, UINT, DWORD) { DestroyWindow(hwnd); });
    AltSpace();
    ASSERT_TRUE(MenuOpen());
    // Long enough for the tick at 100 ms, which destroys the window while the menu's own loop is
    // running. That loop has to notice, or the task would never finish.
    driver.Advance(150);
    EXPECT_TRUE(driver.Finished()) << "the menu's loop let the timer run, then ended with its window";
    EXPECT_EQ(driver.FinalAccounting().windows, 0) << "the popup went too";
}

TEST_F(MenuTaskTest, AQuitWhileTheMenuIsOpenReachesTheTasksLoop) {
    script = {};
    Start();
    // The quit is posted while the menu's inner loop is fetching messages. If that loop kept it to
    // itself, the task's loop would go on and the exit code 3 would never appear.
    SetTimer(window, 9, 100, [](HWND, UINT, UINT, DWORD) { PostQuitMessage(3); });
    AltSpace();
    driver.Advance(150);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(driver.ExitCode(), 3);
}

TEST_F(MenuTaskTest, NearTheScreensBottomTheMenuOpensAboveTheBoxAndStaysOnTheScreen) {
    script = {};
    // Placed low and far to the right, so that a menu dropped below the box would run off the
    // bottom and one lined up with it could pass the right edge.
    script.rect = {520, 430, 700, 478};
    Start();
    AltSpace();
    ASSERT_TRUE(MenuOpen());
    // The popup is the front window only while the menu is open, so it is measured before Esc.
    IRect popup = RectOf(FrontWindow());
    EXPECT_LE(popup.bottom, BoxCentre().y) << "above the box";
    EXPECT_GE(popup.top, 0);
    EXPECT_LE(popup.right, GetSystemMetrics(SM_CXSCREEN)) << "moved left onto the screen";
    driver.KeyPress(VK_ESCAPE);
}

TEST_F(MenuTaskTest, ChoosingCloseClosesAWindowThatLeavesItToTheDefault) {
    script = {};
    // Nothing is swallowed here, unlike in the table, so SC_CLOSE goes through to the default
    // handling and really ends the task.
    script.swallowed = {};
    Start();
    AltSpace();
    driver.Type("c");
    EXPECT_TRUE(driver.Finished()) << "SC_CLOSE, WM_CLOSE, the window destroyed, the loop ended";
}

}  // namespace
}  // namespace menu_test
