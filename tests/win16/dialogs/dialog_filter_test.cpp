// The message filter inside the modal loop: every message of the loop goes
// to the hook chain with MSGF_DIALOGBOX before the dialog manager sees it,
// so a hook can take a key away from the dialog, as the saver's F1 hook does.
#include "dialog_scenario.h"

namespace dialogs_test {
namespace {

struct Filtered {
    int code;
    UINT message;
    WPARAM wParam;
    friend bool operator==(const Filtered&, const Filtered&) = default;
};
std::vector<Filtered> filtered;
HHOOK previousHook = 0;
UINT helpMessage = 0;

// Takes F1 away from dialogs and posts the help message to the dialog, as
// the module's hook does (other loops' messages go on untouched); records
// every key-down it sees.
LRESULT CALLBACK HelpHook(int code, WPARAM wParam, LPARAM lParam) {
    auto msg = static_cast<const MSG*>(MapSL(static_cast<SEGPTR>(lParam)));
    if (code >= 0 && msg && msg->message == WM_KEYDOWN) filtered.push_back({code, msg->message, msg->wParam});
    if (code > 0) return 0;
    if (code == MSGF_DIALOGBOX && msg && msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_F1) {
            HWND target = msg->hwnd;
            while (GetWindowLong(target, GWL_STYLE) & WS_CHILD) target = GetParent(target);
            PostMessage(target, helpMessage, 0, 0);
            return 1;
        }
    }
    return DefHookProc(code, wParam, lParam, &previousHook);
}

class DialogFilter : public DialogScenario {
protected:
    void SetUp() override {
        DialogScenario::SetUp();
        filtered.clear();
        // The dialog's Apply shows a message box.
        OnDialogMessage() = [](HWND dlg, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
            if (message == WM_COMMAND && wParam == ID_APPLY) MessageBox(dlg, "Applied.", "Filter", MB_OKCANCEL);
            return std::nullopt;
        };
        Run([this](HINSTANCE instance) {
            helpMessage = RegisterWindowMessage("DialogTestHelp");
            previousHook = SetWindowsHook(WH_MSGFILTER, HelpHook);
            owner = MakeOwner(instance);
            result = DialogBox(instance, MAKEINTRESOURCE(DLG_TEST), owner, RecordingDialogProc);
            UnhookWindowsHook(WH_MSGFILTER, HelpHook);
            DestroyOwner(owner);
            return 0;
        });
        ASSERT_TRUE(Dialog());
    }
};

TEST_F(DialogFilter, EveryKeyOfTheLoopReachesTheHookWithTheDialogCode) {
    driver.KeyPress(VK_TAB);
    driver.KeyPress('X');
    EXPECT_EQ(filtered, (std::vector<Filtered>{{MSGF_DIALOGBOX, WM_KEYDOWN, VK_TAB}, {MSGF_DIALOGBOX, WM_KEYDOWN, 'X'}}));
    EXPECT_EQ(FocusId(), ID_SOUND) << "passed on, the Tab moved the focus";
}

TEST_F(DialogFilter, AKeyTheHookTakesNeverReachesTheDialogOrItsControl) {
    SetDlgItemText(Dialog(), ID_NAME, "");
    driver.KeyPress(VK_F1);
    driver.KeyPress(VK_F1);
    EXPECT_EQ(Messages({helpMessage}).size(), 2u) << "one help message per press";
    EXPECT_EQ(Messages({helpMessage}).front().hwnd, Dialog());
    EXPECT_EQ(FocusId(), ID_NAME);
    EXPECT_EQ(GetWindowTextLength(Item(ID_NAME)), 0);
    driver.KeyPress(VK_ESCAPE);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(driver.FinalAccounting().hooks, 0);
}

TEST_F(DialogFilter, AMessageBoxsLoopCallsTheFilterWithItsOwnCode) {
    driver.KeyPress('A', win16::Modifiers{.alt = true});
    HWND box = GetActiveWindow();
    ASSERT_NE(box, Dialog());
    filtered.clear();
    driver.KeyPress(VK_F1);
    EXPECT_TRUE(Messages({helpMessage}).empty()) << "F1 in a message box is not the dialogs' help";
    driver.KeyPress(VK_TAB);
    driver.KeyPress(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(filtered, (std::vector<Filtered>{{MSGF_MESSAGEBOX, WM_KEYDOWN, VK_F1},
                                               {MSGF_MESSAGEBOX, WM_KEYDOWN, VK_TAB},
                                               {MSGF_MESSAGEBOX, WM_KEYDOWN, VK_ESCAPE}}));
    filtered.clear();
    driver.KeyPress(VK_TAB);
    EXPECT_EQ(filtered, (std::vector<Filtered>{{MSGF_DIALOGBOX, WM_KEYDOWN, VK_TAB}})) << "back in the dialog's loop";
}

}  // namespace
}  // namespace dialogs_test
