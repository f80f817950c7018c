// The system menu with the mouse: the box opens it, hovering lights an item,
// a click chooses, greyed items are refused, a click outside closes it.
#include "menu_task.h"

namespace menu_test {
namespace {

class MenuMouse : public MenuTaskTest {
protected:
    // The script must be filled in before Start, because TaskMain reads it while creating the
    // window. Swallowing Close, Switch To and Move means a chosen item is recorded and goes no
    // further, so the window stays alive and in place. The opening command is not swallowed and
    // reaches DefWindowProc.
    void OpenByClick(bool greyClose = false) {
        script = {};
        script.greyClose = greyClose;
        script.swallowed = {SC_CLOSE, SC_TASKLIST, SC_MOVE};
        Start();
        driver.Click(BoxCentre());
        ASSERT_TRUE(MenuOpen());
    }
    // Needs an open menu: the row is measured on the front window. Rows 0, 1 and 3 hold text; 2 is
    // the separator and has no centre here.
    bool RowLit(int row) {
        IRect p = RectOf(FrontWindow());
        IPoint c = RowCentre(row);
        // The left margin of the row, where no text is drawn.
        return driver.ScreenPixel(p.left + 4, c.y) == OnScreen(GetSysColor(COLOR_HIGHLIGHT));
    }
};

TEST_F(MenuMouse, TheBoxOpensTheMenuJustBelowIt) {
    OpenByClick();
    IRect popup = RectOf(FrontWindow());
    IRect w = RectOf(window);
    int frame = GetSystemMetrics(SM_CXDLGFRAME);
    EXPECT_EQ(popup.left, w.left + frame);
    POINT client{0, 0};
    ClientToScreen(window, &client);
    EXPECT_EQ(popup.top, client.y - GetSystemMetrics(SM_CYBORDER)) << "its border on the line below the caption";
    // The low digit carries the hit-test code: 0xF090 | 3 gives 0xF093.
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{SC_MOUSEMENU | HTSYSMENU}));
    EXPECT_FALSE(RowLit(0)) << "opened by the mouse, nothing is lit yet";
}

TEST_F(MenuMouse, HoveringLightsSelectableItemsOnly) {
    OpenByClick(true);
    driver.MoveCursor(RowCentre(0));
    EXPECT_TRUE(RowLit(0));
    driver.MoveCursor(RowCentre(1));
    EXPECT_FALSE(RowLit(1)) << "Close is greyed";
    // Moving on to a greyed row also puts out the row lit before it.
    EXPECT_FALSE(RowLit(0));
    driver.MoveCursor(RowCentre(3));
    EXPECT_TRUE(RowLit(3));
}

TEST_F(MenuMouse, AClickOnAnItemChoosesIt) {
    OpenByClick();
    driver.Click(RowCentre(1));
    EXPECT_FALSE(MenuOpen());
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1].first, SC_CLOSE);
}

TEST_F(MenuMouse, AClickOnAGreyedItemIsRefusedAndTheMenuStays) {
    OpenByClick(true);
    driver.Click(RowCentre(1));
    EXPECT_TRUE(MenuOpen());
    // The refused click added no command, so the list holds just the opening and this choice.
    driver.Click(RowCentre(3));
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{SC_MOUSEMENU | HTSYSMENU, SC_TASKLIST}));
}

TEST_F(MenuMouse, AClickOutsideClosesTheMenuAndGoesNoFurther) {
    OpenByClick();
    IRect w = RectOf(window);
    // Ten pixels in from the corner is (330, 210), over the client area and clear of the popup.
    driver.Click({w.right - 10, w.bottom - 10});
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{SC_MOUSEMENU | HTSYSMENU}));
    EXPECT_TRUE(clientMessages.empty() || clientMessages == std::vector<UINT>{WM_LBUTTONUP})
        << "the press that closed the menu did not reach the window";
}

TEST_F(MenuMouse, PressingTheBoxAndReleasingOnAnItemChoosesIt) {
    // OpenByClick would release the button on the box; here one press must last until the pointer
    // is on the item.
    script = {};
    script.swallowed = {SC_CLOSE, SC_TASKLIST, SC_MOVE};
    Start();
    driver.ButtonDown(BoxCentre());
    ASSERT_TRUE(MenuOpen());
    IPoint close = RowCentre(1);
    driver.MoveCursor(close);
    driver.ButtonUp(close);
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{SC_MOUSEMENU | HTSYSMENU, SC_CLOSE}));
}

// Each case clicks the box twice, letting `pause` go by on the clock and shifting the second click
// by `dx`. `after` lists the commands expected beyond the opening one. The cases place the time
// limit between 400 and 600 and the distance limit between 3 and 6 pixels.
TEST_F(MenuMouse, ADoubleClickOnTheBoxClosesTheWindow) {
    struct Case {
        const char* name;
        bool greyClose;
        uint32_t pause;
        int dx;
        std::vector<WPARAM> after;
    } cases[] = {
        {"at once", false, 0, 0, {SC_CLOSE}},
        {"within the double-click time, a little aside", false, 400, 3, {SC_CLOSE}},
        {"too late: the second click only closes the menu", false, 600, 0, {}},
        {"too far aside", false, 0, 6, {}},
        {"Close greyed", true, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each case needs its own driver and an emptied
        // command list.
        win16::headless::Driver fresh;
        script = {};
        script.greyClose = c.greyClose;
        script.swallowed = {SC_CLOSE, SC_TASKLIST, SC_MOVE};
        commands.clear();
        module.winMain = TaskMain;
        fresh.Start(module, "");
        IPoint box = BoxCentre();
        fresh.Click(box);
        ASSERT_TRUE(MenuOpen());
        fresh.Advance(c.pause);
        fresh.Click({box.x + c.dx, box.y});
        EXPECT_FALSE(MenuOpen());
        // A single opening command also proves that a late or distant second click does not reopen
        // the menu.
        std::vector<WPARAM> expected{SC_MOUSEMENU | HTSYSMENU};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(Commands(), expected);
    }
}

TEST_F(MenuMouse, TheKeyboardStillWorksInAMenuOpenedByTheMouse) {
    OpenByClick();
    // With nothing lit, the first Down goes to row 0 and the second to Close.
    driver.KeyPress(VK_DOWN);
    EXPECT_TRUE(RowLit(0));
    driver.KeyPress(VK_DOWN);
    driver.KeyPress(VK_RETURN);
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{SC_MOUSEMENU | HTSYSMENU, SC_CLOSE}));
}

}  // namespace
}  // namespace menu_test
