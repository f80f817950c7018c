// Finding one's way through a help file: the menus and which of their items
// can be chosen, the buttons greyed and not as topics are visited, Contents,
// Back, History and Search.
#include <string>
#include <vector>

#include "help_task.h"
#include "win16/winhelp/help_button_bar.h"
#include "win16/winhelp/help_topic_dialog.h"
#include "win16/winhelp/help_topic_list.h"

namespace help_test {
namespace {

using namespace win16::winhelp;

// Drives a help window by clicks and keys on a headless screen and checks which topic is shown,
// which buttons can be pressed and which menu or dialog is open. The fixture writes a four-topic
// file and opens it at context 10, so each test begins with that topic already visited. Calls to
// Help add visits from outside, and Press adds them through the button bar. The helpers read the
// state back from the live windows, so the results depend on the order of the steps. The handle in
// the fixture is good until the window closes, and must be fetched again after that.
constexpr win16::Modifiers kAlt{false, false, true};

// Four topics whose titles sort otherwise than they stand in the file.
const char* const kFile =
    "WIN16HELP 1\n"
    "TOPIC 10 Contents of the test file\nThe first topic.\n"
    "TOPIC 20 Beta topic\nThe second.\n"
    "TOPIC 30 alpha topic\nThe third.\n"
    "TOPIC 40 Zulu\nThe last.\n";

class HelpNavigation : public HelpTaskTest {
protected:
    // The base SetUp has to come first: it starts the driver, whose Windows directory the file is
    // written to. The asserts stop a test before it uses a zero handle.
    void SetUp() override {
        HelpTaskTest::SetUp();
        WriteHelpFile("nav.hlp", kFile);
        ASSERT_TRUE(Help("nav.hlp", HELP_CONTEXT, 10));
        help = HelpWindow();
        ASSERT_NE(help, 0);
    }
    // The context number of the topic on show, or 0 when there is none. No topic in kFile has
    // number 0, so the two can't be confused.
    DWORD Shown() const {
        const HelpTopic* t = HelpTopicShown(help);
        return t ? t->context : 0;
    }
    std::string Caption() const {
        char text[160] = {};
        GetWindowText(help, text, sizeof text);
        return text;
    }
    // Clicks the middle of the button on the screen instead of sending it a command, so a greyed
    // button is tried just as a user would try it, and the click must have no effect.
    void Press(WORD button) {
        IRect r = RectOf(GetDlgItem(help, button));
        driver.Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    bool Enabled(WORD button) const { return IsWindowEnabled(GetDlgItem(help, button)) != FALSE; }
    // The open dialog's list and what it shows.
    HWND DialogList() const { return GetDlgItem(GetActiveWindow(), kTopicDialogListId); }
    std::string DialogCaption() const {
        char text[64] = {};
        GetWindowText(GetActiveWindow(), text, sizeof text);
        return text;
    }
    // The titles come in client coordinates and are moved to the screen. Menus count from 0: File,
    // Edit, Bookmark, Help. An index beyond the last throws from at().
    IRect TitleOnScreen(int menu) const {
        IRect c = ClientOnScreen(help);
        return HelpMenuTitles(help).at(static_cast<size_t>(menu)).Offset(c.left, c.top);
    }
    // While a menu is open its popup holds the capture.
    static HWND OpenPopup() { return GetCapture(); }
    HWND help = 0;
};

// A greyed item is known by what its letter fails to do: the popup stays open and holds the
// capture. Escape must then close the menu but not help, which leaves the window ready for the
// next row.
TEST_F(HelpNavigation, OnlyExitCanBeChosenFromTheMenus) {
    struct Case {
        char menu;   // the letter that opens it with Alt
        char item;   // a greyed item's letter
        const char* what;
    };
    const Case greyed[] = {
        {'F', 'O', "File Open"},
        {'F', 'P', "File Print Topic"},
        {'E', 'C', "Edit Copy"},
        {'E', 'A', "Edit Annotate"},
        {'M', 'D', "Bookmark Define"},
        {'H', 'H', "Help How to Use Help"},
        {'H', 'A', "Help About"},
    };
    for (const Case& c : greyed) {
        driver.KeyPress(static_cast<uint8_t>(c.menu), kAlt);
        ASSERT_NE(OpenPopup(), 0) << c.what << ": the menu opens";
        // The table holds capitals, and the offset of 32 makes them small letters: 'O' is 79, and
        // 111 is 'o'.
        driver.Type(std::string(1, static_cast<char>(c.item + ('a' - 'A'))));
        EXPECT_NE(OpenPopup(), 0) << c.what << " is greyed: its letter does nothing";
        driver.KeyPress(VK_ESCAPE);
        EXPECT_EQ(OpenPopup(), 0) << c.what;
        EXPECT_EQ(HelpWindow(), help) << c.what;
    }
    // Exit closes the window, so it has to come after the greyed items.
    driver.KeyPress('F', kAlt);
    driver.Type("x");
    EXPECT_EQ(HelpWindow(), 0) << "File Exit closes help";
}

// Follows the open popup by its left edge, which must line up with its title. From Edit (1), Right
// goes to 2, two more go to 3 and round to 0, and Left from 0 goes round to 3.
TEST_F(HelpNavigation, AMenuOpensBelowItsTitleAndLeftAndRightGoToTheNext) {
    IRect edit = TitleOnScreen(1);
    driver.Click({(edit.left + edit.right) / 2, (edit.top + edit.bottom) / 2});
    ASSERT_NE(OpenPopup(), 0);
    IRect popup = RectOf(OpenPopup());
    EXPECT_EQ(popup.left, edit.left);
    EXPECT_EQ(popup.top, edit.bottom);
    uint32_t lit = OnScreen(GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(driver.ScreenPixel(edit.left + 1, edit.top + 1), lit) << "the open menu's title is lit";
    driver.KeyPress(VK_RIGHT);
    EXPECT_EQ(RectOf(OpenPopup()).left, TitleOnScreen(2).left) << "Right: Bookmark";
    driver.KeyPress(VK_RIGHT);
    driver.KeyPress(VK_RIGHT);
    EXPECT_EQ(RectOf(OpenPopup()).left, TitleOnScreen(0).left) << "and round to File";
    driver.KeyPress(VK_LEFT);
    EXPECT_EQ(RectOf(OpenPopup()).left, TitleOnScreen(3).left) << "Left from File: Help";
    driver.KeyPress(VK_ESCAPE);
    EXPECT_EQ(OpenPopup(), 0);
    EXPECT_NE(driver.ScreenPixel(edit.left + 1, edit.top + 1), lit) << "no title lit once closed";
}

// Takes down the state after each action and compares it with the table at the end. Asking for
// topic 20 twice adds no visit, since one Back is enough to reach 10 and grey the button. History
// stays enabled there, because 20 has still been seen.
TEST_F(HelpNavigation, BackAndHistoryAreGreyedUntilThereIsSomewhereToGo) {
    struct Step {
        const char* action;
        DWORD shown;
        bool back;
        bool history;
    };
    EXPECT_TRUE(Enabled(kButtonContents));
    EXPECT_TRUE(Enabled(kButtonSearch));
    std::vector<Step> steps;
    steps.push_back({"the first topic", Shown(), Enabled(kButtonBack), Enabled(kButtonHistory)});
    Help("nav.hlp", HELP_CONTEXT, 20);
    steps.push_back({"a second topic by a call", Shown(), Enabled(kButtonBack), Enabled(kButtonHistory)});
    Help("nav.hlp", HELP_CONTEXT, 20);
    steps.push_back({"the same topic again", Shown(), Enabled(kButtonBack), Enabled(kButtonHistory)});
    Press(kButtonBack);
    steps.push_back({"Back", Shown(), Enabled(kButtonBack), Enabled(kButtonHistory)});
    Press(kButtonBack);
    steps.push_back({"Back, greyed: nothing", Shown(), Enabled(kButtonBack), Enabled(kButtonHistory)});
    Press(kButtonContents);
    steps.push_back({"Contents on the first topic: nowhere new", Shown(), Enabled(kButtonBack), Enabled(kButtonHistory)});
    const std::vector<Step> expected = {
        {"the first topic", 10, false, false},
        {"a second topic by a call", 20, true, true},
        {"the same topic again", 20, true, true},
        {"Back", 10, false, true},
        {"Back, greyed: nothing", 10, false, true},
        {"Contents on the first topic: nowhere new", 10, false, true},
    };
    // The two lists are matched by index, so they must be equally long before the loop reads them.
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].shown, expected[i].shown) << expected[i].action;
        EXPECT_EQ(steps[i].back, expected[i].back) << expected[i].action;
        EXPECT_EQ(steps[i].history, expected[i].history) << expected[i].action;
    }
    EXPECT_EQ(GetFocus(), help) << "the buttons leave the keys to the text";
}

// Contents counts as a visit: after 10, 40 and Contents, the first Back gives 40 and the second
// 10. With nothing left to go back to, the letter B must do nothing, and C asks for the topic
// already shown.
TEST_F(HelpNavigation, ContentsAndBackGoThroughTheTopicsAndTheCaptionNamesEach) {
    Help("nav.hlp", HELP_CONTEXT, 40);
    EXPECT_EQ(Caption(), "Help - Zulu");
    Press(kButtonContents);
    EXPECT_EQ(Shown(), 10u);
    EXPECT_EQ(Caption(), "Help - Contents of the test file");
    Press(kButtonBack);
    EXPECT_EQ(Shown(), 40u) << "Back from Contents";
    Press(kButtonBack);
    EXPECT_EQ(Shown(), 10u);
    driver.Type("b");
    EXPECT_EQ(Shown(), 10u) << "B is Back's letter, and Back is greyed";
    driver.Type("c");
    EXPECT_EQ(Shown(), 10u);
}

// Sorted without regard to case, the titles run alpha (30), Beta (20), Contents (10), Zulu (40),
// so topic 10 is row 2. A plain byte order would put alpha last, after Zulu.
TEST_F(HelpNavigation, SearchListsTheTitlesInOrderAndGoesToThePickedOne) {
    Press(kButtonSearch);
    ASSERT_NE(GetActiveWindow(), help) << "a dialog of its own";
    EXPECT_EQ(DialogCaption(), "Search");
    EXPECT_FALSE(IsWindowEnabled(help)) << "the help window waits for it";
    HWND list = DialogList();
    EXPECT_EQ(TopicListChoice(list), 2) << "the topic shown is chosen: third in order";
    driver.KeyPress(VK_HOME);
    EXPECT_EQ(TopicListChoice(list), 0);
    driver.KeyPress(VK_RETURN);
    EXPECT_EQ(GetActiveWindow(), help);
    EXPECT_EQ(Shown(), 30u) << "\"alpha topic\" comes first, whatever its case";

    // End moves the choice to Zulu, so if Escape accepted it, topic 40 would show instead of 30.
    Press(kButtonSearch);
    driver.KeyPress(VK_END);
    driver.KeyPress(VK_ESCAPE);
    EXPECT_EQ(Shown(), 30u) << "Cancel goes nowhere";

    // The dialog is a new one, so its list has to be fetched again. Topic 30 is shown now, which
    // makes row 0 the chosen one.
    Press(kButtonSearch);
    list = DialogList();
    IRect r = RectOf(list);
    // The chosen row (the first) is lit: the second starts where white does.
    uint32_t white = OnScreen(GetSysColor(COLOR_WINDOW));
    // Looks down near the right edge for the first white pixel, stopping at the list's bottom. The
    // assert below makes sure a lit row was really crossed before the point in the second row is
    // worked out.
    int y = r.top + 2;
    while (y < r.bottom && driver.ScreenPixel(r.right - 5, y) != white) ++y;
    ASSERT_GT(y, r.top + 8);
    IPoint second{r.left + 20, y + 4};
    driver.Click(second);
    driver.Click(second);
    EXPECT_EQ(GetActiveWindow(), help);
    EXPECT_EQ(Shown(), 20u) << "\"Beta topic\"";
}

// After 10, 20 and 30 the list reads 30, 20, 10, and row 1 is 20. Going there moves 20 to the
// front without listing it twice, so the list becomes 20, 30, 10 and End lands on 10.
TEST_F(HelpNavigation, HistoryListsTheTopicsSeenLatestFirstAndGoesToThePickedOne) {
    Help("nav.hlp", HELP_CONTEXT, 20);
    Help("nav.hlp", HELP_CONTEXT, 30);
    ASSERT_TRUE(Enabled(kButtonHistory));
    Press(kButtonHistory);
    ASSERT_EQ(DialogCaption(), "History");
    EXPECT_EQ(TopicListChoice(DialogList()), 1) << "the topic before this one is chosen";
    driver.KeyPress(VK_RETURN);
    EXPECT_EQ(Shown(), 20u);
    Press(kButtonHistory);
    driver.KeyPress(VK_END);
    driver.KeyPress(VK_RETURN);
    EXPECT_EQ(Shown(), 10u) << "the first seen is last: 20, 30, 10";
    Press(kButtonBack);
    EXPECT_EQ(Shown(), 20u) << "a topic gone to by History is one Back returns from";
}

// Both files have a topic 20, so the number alone can't tell them apart: the change of file is
// what must clear the visits.
TEST_F(HelpNavigation, AnotherFileStartsBackAndHistoryOver) {
    Help("nav.hlp", HELP_CONTEXT, 20);
    ASSERT_TRUE(Enabled(kButtonBack));
    WriteHelpFile("other.hlp", "WIN16HELP 1\nTOPIC 20 Elsewhere\nText.\n");
    ASSERT_TRUE(Help("other.hlp", HELP_CONTEXT, 20));
    EXPECT_FALSE(Enabled(kButtonBack));
    EXPECT_FALSE(Enabled(kButtonHistory));
    EXPECT_EQ(Caption(), "Help - Elsewhere");
}

// Quits twice, once with the dialog open and the help window disabled, once with a menu holding
// the capture. Neither may survive the window it belongs to.
TEST_F(HelpNavigation, QuitWhileSearchOrAMenuIsOpenClosesEverything) {
    Press(kButtonSearch);
    ASSERT_NE(GetActiveWindow(), help);
    EXPECT_TRUE(Help("nav.hlp", HELP_QUIT, 0));
    EXPECT_EQ(HelpWindow(), 0);
    EXPECT_EQ(GetActiveWindow(), window) << "the dialog went with the window";

    ASSERT_TRUE(Help("nav.hlp", HELP_CONTEXT, 20));
    // The first window is gone, so the handle is taken again before the helpers use it.
    help = HelpWindow();
    driver.KeyPress('E', kAlt);
    ASSERT_NE(OpenPopup(), 0);
    EXPECT_TRUE(Help("nav.hlp", HELP_QUIT, 0));
    EXPECT_EQ(OpenPopup(), 0) << "the menu closed with its window";
    EXPECT_EQ(HelpWindow(), 0);
    ASSERT_TRUE(Help("nav.hlp", HELP_CONTEXT, 10)) << "help opens again";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(HelpWindow(), kButtonBack))) << "a new window starts with no history";
}

}  // namespace
}  // namespace help_test
