// The system menu's items: the window's own copy, greying and enabling them
// by command and by position, and reverting to the default.
#include "win16/core/handles.h"
#include "test_support/win16/user/user_fixture.h"

namespace user_test {
namespace {

using win16::core::HandleKind;
using win16::core::LiveHandles;

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

class SystemMenuItems : public UserTest {
protected:
    HWND window = 0;
    void SetUp() override {
        // The base fixture has to be set up before a window can be made on it.
        UserTest::SetUp();
        window = Make(kDialogStyle, {40, 40, 240, 160});
    }
};

TEST_F(SystemMenuItems, TheDefaultHasMoveCloseASeparatorAndSwitchTo) {
    HMENU menu = GetSystemMenu(window, FALSE);
    ASSERT_NE(menu, 0u);
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    EXPECT_EQ(GetMenuState(menu, SC_MOVE, MF_BYCOMMAND), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, SC_TASKLIST, MF_BYCOMMAND), MF_ENABLED);
    // A separator has no command to look up, so it is reached by position. The order is 0 Move, 1
    // Close, 2 separator, 3 Switch To, which makes 4 the first position past the end.
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuState(menu, SC_SIZE, MF_BYCOMMAND), 0xFFFFu) << "no such item";
    EXPECT_EQ(GetMenuState(menu, 4, MF_BYPOSITION), 0xFFFFu);
    EXPECT_EQ(GetSystemMenu(window, FALSE), menu) << "the same copy each time";
    HWND other = Make(kDialogStyle, {0, 0, 100, 100});
    EXPECT_NE(GetSystemMenu(other, FALSE), menu) << "each window its own";
}

TEST_F(SystemMenuItems, WindowsWithoutASystemMenuHaveNone) {
    // The same style as the fixture's window less WS_SYSMENU, the bit that gives a window its
    // system menu.
    HWND plain = Make(WS_POPUP | WS_CAPTION, {0, 0, 100, 100});
    EXPECT_EQ(GetSystemMenu(plain, FALSE), 0u);
    EXPECT_EQ(GetSystemMenu(0, FALSE), 0u);
    EXPECT_EQ(GetMenuItemCount(0), -1);
}

TEST_F(SystemMenuItems, EnableMenuItemAnswersThePreviousStateAndChangesOnlyItsItem) {
    HMENU menu = GetSystemMenu(window, FALSE);
    struct Step {
        UINT item;
        UINT how;
        BOOL previous;
        UINT closeAfter;
        UINT moveAfter;
    } steps[] = {
        {SC_CLOSE, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED, MF_ENABLED, MF_GRAYED | MF_DISABLED, MF_ENABLED},
        {SC_CLOSE, MF_BYCOMMAND | MF_ENABLED, MF_GRAYED | MF_DISABLED, MF_ENABLED, MF_ENABLED},
        {1, MF_BYPOSITION | MF_GRAYED, MF_ENABLED, MF_GRAYED, MF_ENABLED},
        {0, MF_BYPOSITION | MF_DISABLED, MF_ENABLED, MF_GRAYED, MF_DISABLED},
        {SC_MOVE, MF_BYCOMMAND | MF_ENABLED, MF_DISABLED, MF_GRAYED, MF_ENABLED},
        {SC_SIZE, MF_BYCOMMAND | MF_GRAYED, -1, MF_GRAYED, MF_ENABLED},
        {9, MF_BYPOSITION | MF_GRAYED, -1, MF_GRAYED, MF_ENABLED},
    };
    // The steps build on one another, so their order matters. Step three greys Close by position
    // 1, and that MF_GRAYED stays in closeAfter to the end. Step four disables Move by position 0,
    // which is why step five gets MF_DISABLED as the previous state. The last two name items that
    // do not exist: they answer -1 and leave both states as they were.
    for (const Step& s : steps) {
        EXPECT_EQ(EnableMenuItem(menu, s.item, s.how), s.previous) << s.item << " " << s.how;
        EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), s.closeAfter) << s.item << " " << s.how;
        EXPECT_EQ(GetMenuState(menu, SC_MOVE, MF_BYCOMMAND), s.moveAfter) << s.item << " " << s.how;
    }
    EXPECT_EQ(GetMenuState(menu, SC_TASKLIST, MF_BYCOMMAND), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(0, SC_CLOSE, MF_GRAYED), -1);
}

TEST_F(SystemMenuItems, RevertingDropsTheCopyAndTheNextCopyIsTheDefaultAgain) {
    HMENU menu = GetSystemMenu(window, FALSE);
    // MF_BYCOMMAND is zero, so leaving it out still means the item is given by command.
    EnableMenuItem(menu, SC_CLOSE, MF_GRAYED | MF_DISABLED);
    EXPECT_EQ(GetSystemMenu(window, TRUE), 0u);
    EXPECT_EQ(GetMenuItemCount(menu), -1) << "the old copy is gone";
    // Reverting makes no new copy at once. The next one appears when GetSystemMenu is called with
    // FALSE, so a caller must fetch the handle again and not keep the old one.
    EXPECT_EQ(LiveHandles(HandleKind::Menu), 0);
    HMENU fresh = GetSystemMenu(window, FALSE);
    EXPECT_EQ(GetMenuState(fresh, SC_CLOSE, MF_BYCOMMAND), MF_ENABLED);
    EXPECT_EQ(GetSystemMenu(window, TRUE), 0u);
    EXPECT_EQ(GetSystemMenu(window, TRUE), 0u) << "reverting twice is harmless";
}

TEST_F(SystemMenuItems, TheCopyGoesWithItsWindow) {
    // Called for its effect: it makes the copy, so that there is a menu handle for DestroyWindow
    // to release.
    GetSystemMenu(window, FALSE);
    EXPECT_EQ(LiveHandles(HandleKind::Menu), 1);
    DestroyWindow(window);
    EXPECT_EQ(LiveHandles(HandleKind::Menu), 0);
}

}  // namespace
}  // namespace user_test
