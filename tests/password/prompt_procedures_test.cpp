// What the prompt and its invalid-password box answer to activation changes
// and system commands, message by message: the procedures called directly,
// as the dialog manager calls them.
#include <gtest/gtest.h>

#include <ostream>

#include "test_support/module_support/saver_driver.h"
#include "password/password.h"
#include "windows.h"

namespace {

// One row of a table: a message for a dialog procedure, the flag to set beforehand, and whether
// the procedure should claim the message. The prompt and the box have separate tables of this
// type, and their tests call the procedures with window 0, so no row may need a real window.
struct Answer {
    const char* name;
    UINT message;
    WPARAM wParam;
    WORD boxFlag;   // invalidBoxUp for the prompt, invalidBoxClosing for the box
    BOOL handled;
};
// GoogleTest finds this through the argument's namespace and prints the row's name on a failure;
// without it the report would show the struct's raw bytes.
void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

class PromptAnswers : public ::testing::TestWithParam<Answer> {};

TEST_P(PromptAnswers, FollowTheTable) {
    const Answer& a = GetParam();
    // The flag is a global that outlives the test, so it is set before the call and cleared after
    // it. The check between is an EXPECT, which lets the clearing run even when a row fails.
    invalidBoxUp = a.boxFlag;
    // Both sides are reduced to zero or non-zero, so any non-zero answer counts as handled.
    EXPECT_EQ(DLGGETPASSWORD(0, a.message, a.wParam, 0) != 0, a.handled != 0);
    invalidBoxUp = 0;
}

// With wParam 0 the three activation messages announce a loss of activation, which is refused
// unless the box is up. The system uses the low four bits of a WM_SYSCOMMAND value itself, and
// code often masks them with 0xFFF0. These rows fix the opposite: SC_CLOSE | 0x0002 must not be
// taken for SC_CLOSE. Row names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, PromptAnswers,
    ::testing::Values(
        Answer{"DeactivateRefused", WM_ACTIVATE, 0, 0, TRUE},
        Answer{"DeactivateAppRefused", WM_ACTIVATEAPP, 0, 0, TRUE},
        Answer{"NcDeactivateRefused", WM_NCACTIVATE, 0, 0, TRUE},
        Answer{"DeactivateTowardTheBox", WM_ACTIVATE, 0, 1, FALSE},
        Answer{"NcDeactivateTowardTheBox", WM_NCACTIVATE, 0, 1, FALSE},
        Answer{"ActivateAppTowardTheBox", WM_ACTIVATEAPP, 0, 1, FALSE},
        Answer{"Activate", WM_ACTIVATE, WA_ACTIVE, 0, FALSE},
        Answer{"NcActivate", WM_NCACTIVATE, TRUE, 0, FALSE},
        Answer{"Close", WM_SYSCOMMAND, SC_CLOSE, 0, TRUE},
        Answer{"CloseWhileTheBoxIsUp", WM_SYSCOMMAND, SC_CLOSE, 1, TRUE},
        Answer{"TaskList", WM_SYSCOMMAND, SC_TASKLIST, 0, TRUE},
        Answer{"HotKey", WM_SYSCOMMAND, SC_HOTKEY, 1, TRUE},
        Answer{"NextWindow", WM_SYSCOMMAND, SC_NEXTWINDOW, 0, TRUE},
        Answer{"PrevWindow", WM_SYSCOMMAND, SC_PREVWINDOW, 0, TRUE},
        Answer{"NextWindowWhileTheBoxIsUp", WM_SYSCOMMAND, SC_NEXTWINDOW, 1, FALSE},
        Answer{"PrevWindowWhileTheBoxIsUp", WM_SYSCOMMAND, SC_PREVWINDOW, 1, FALSE},
        // Whole values: a command with its low bits set is not the same one.
        Answer{"CloseWithLowBits", WM_SYSCOMMAND, SC_CLOSE | 0x0002, 0, FALSE},
        Answer{"TaskListWithLowBits", WM_SYSCOMMAND, SC_TASKLIST | 0x000F, 0, FALSE},
        Answer{"NextWindowWithLowBits", WM_SYSCOMMAND, SC_NEXTWINDOW | 0x0001, 0, FALSE},
        Answer{"Move", WM_SYSCOMMAND, SC_MOVE, 0, FALSE},
        Answer{"KeyMenu", WM_SYSCOMMAND, SC_KEYMENU, 0, FALSE},
        Answer{"OtherCommand", WM_COMMAND, 300, 0, FALSE},
        Answer{"OtherMessage", WM_PAINT, 0, 0, FALSE}),
    [](const ::testing::TestParamInfo<Answer>& p) { return std::string(p.param.name); });

// A class of its own, because a GoogleTest table belongs to a fixture: sharing PromptAnswers would
// run both tables through both tests.
class BoxAnswers : public ::testing::TestWithParam<Answer> {};

TEST_P(BoxAnswers, FollowTheTable) {
    const Answer& a = GetParam();
    invalidBoxClosing = a.boxFlag;
    EXPECT_EQ(DLGINVALIDPASSWORD(0, a.message, a.wParam, 0) != 0, a.handled != 0);
    invalidBoxClosing = 0;
}

// The box differs from the prompt in three ways shown here: it leaves WM_ACTIVATE and SC_CLOSE
// alone, and it refuses SC_PREVWINDOW even with its flag set.
INSTANTIATE_TEST_SUITE_P(
    Table, BoxAnswers,
    ::testing::Values(Answer{"NcDeactivateRefused", WM_NCACTIVATE, 0, 0, TRUE},
                      Answer{"NcDeactivateWhileClosing", WM_NCACTIVATE, 0, 1, FALSE},
                      Answer{"NcActivate", WM_NCACTIVATE, TRUE, 0, FALSE},
                      Answer{"DeactivateIsLeftAlone", WM_ACTIVATE, 0, 0, FALSE},
                      Answer{"NextWindow", WM_SYSCOMMAND, SC_NEXTWINDOW, 0, TRUE},
                      Answer{"PrevWindow", WM_SYSCOMMAND, SC_PREVWINDOW, 1, TRUE},
                      Answer{"TaskList", WM_SYSCOMMAND, SC_TASKLIST, 0, TRUE},
                      Answer{"HotKey", WM_SYSCOMMAND, SC_HOTKEY, 0, TRUE},
                      Answer{"CloseIsLeftToTheDialogManager", WM_SYSCOMMAND, SC_CLOSE, 0, FALSE},
                      Answer{"TaskListWithLowBits", WM_SYSCOMMAND, SC_TASKLIST | 0x0001, 0, FALSE},
                      Answer{"Move", WM_SYSCOMMAND, SC_MOVE, 0, FALSE}),
    [](const ::testing::TestParamInfo<Answer>& p) { return std::string(p.param.name); });

// Leaves everything to the default handling, so any move of the window comes from the procedure
// under test.
LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

TEST(PromptCentring, HalvesWithSignedTruncation) {
    // A window 255 wide on a 640-wide screen lands at 320 - 127 = 193; the
    // heights below give y = 240 - 50, 240 - 50 (101: -50.5 truncates to
    // -50), and beyond the screen a negative place.
    const struct {
        // The size is an input and must also come back unchanged. In the last row 1001 and 999
        // halve to 500 and 499, so the corner is expected at -180, -259.
        int width, height;
        int x, y;
    } cases[] = {
        {255, 100, 193, 190},
        {256, 101, 192, 190},
        {1001, 999, 320 - 500, 240 - 499},
    };
    // Unlike the tables above, this test creates real windows and so needs a started driver that
    // lives to its end.
    auto driver = korvane_test::StartDirect();
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainWindowProc;
    wc.hInstance = win16::ModuleInstance();
    wc.lpszClassName = "CentringTestWindow";
    ASSERT_NE(RegisterClass(&wc), 0);
    for (const auto& c : cases) {
        // The starting place 7, 9 matches no expected corner, so a window that was not moved
        // fails. WS_POPUP makes the position a screen position and adds no frame to the size.
        HWND window = CreateWindow("CentringTestWindow", "", WS_POPUP, 7, 9, c.width, c.height, 0, 0,
                                   win16::ModuleInstance(), nullptr);
        ASSERT_NE(window, 0);
        // Called directly, since a plain window gets no WM_INITDIALOG from the system.
        DLGGETPASSWORD(window, WM_INITDIALOG, 0, 0);
        RECT r;
        GetWindowRect(window, &r);
        EXPECT_EQ(r.left, c.x) << c.width;
        EXPECT_EQ(r.top, c.y) << c.height;
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        DestroyWindow(window);
    }
}

}  // namespace
