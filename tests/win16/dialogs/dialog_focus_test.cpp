// The focus in a dialog: WM_NEXTDLGCTL, the focus remembered across
// deactivation, a disabled control handing the focus on, and a procedure
// that keeps the activation.
#include "dialog_scenario.h"

namespace dialogs_test {
namespace {

// Every test starts with the DLG_TEST dialog open and its modal loop waiting for input. The window
// in other is a second activation target beside the dialog and its owner.
class DialogFocus : public DialogScenario {
protected:
    // A dialog and, beside it, a window of the task that nothing owns.
    void SetUp() override {
        DialogScenario::SetUp();
        // Run comes back while DialogBox is still in its loop, so the two destroy calls after it
        // wait until the dialog ends.
        Run([this](HINSTANCE instance) {
            owner = MakeOwner(instance);
            // With no parent or owner, this window stays enabled while the dialog disables its own
            // owner, so SetActiveWindow can move the activation to it.
            other = CreateWindow("Owner", "Other", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 300, 300, 200, 100, 0, 0,
                                 instance, nullptr);
            result = DialogBox(instance, MAKEINTRESOURCE(DLG_TEST), owner, RecordingDialogProc);
            DestroyWindow(other);
            DestroyOwner(owner);
            return 0;
        });
        ASSERT_TRUE(Dialog());
    }
    HWND other = 0;
};

TEST_F(DialogFocus, NextDlgCtlMovesByHandleForwardAndBack) {
    struct Step {
        const char* what;
        WPARAM wParam;
        LPARAM lParam;
        int focus;
    };
    // Each step starts from the focus the step before left. With lParam TRUE, wParam is the handle
    // to focus; with lParam 0, wParam 0 means the next tab stop and 1 the previous one. From Loud
    // the next is OK because the disabled box between them is skipped, yet the handle form does
    // reach that box.
    const std::vector<Step> steps = {
        {"to Loud by its handle", Item(ID_LOUD), TRUE, ID_LOUD},
        {"the next", 0, 0, IDOK},
        {"the previous", 1, 0, ID_LOUD},
        {"the previous again", 1, 0, ID_SOUND},
        {"to the disabled box by its handle", Item(ID_DISABLED), TRUE, ID_DISABLED},
        {"the next after it", 0, 0, IDOK},
    };
    for (const Step& s : steps) {
        SendMessage(Dialog(), WM_NEXTDLGCTL, s.wParam, s.lParam);
        EXPECT_EQ(FocusId(), s.focus) << s.what;
    }
}

TEST_F(DialogFocus, TheNextTabAndGroupItemsFromTheEdgesOfTheOrder) {
    HWND dlg = Dialog();
    struct Case {
        const char* what;
        HWND (*next)(HWND, HWND, BOOL);
        HWND from;
        BOOL previous;
        HWND expected;
    };
    // The third box of this group is disabled already, so with Loud disabled too Sound is the only
    // enabled one, as the "itself" case below needs.
    EnableWindow(Item(ID_LOUD), FALSE);
    // A start of 0 means no starting control: forwards gives the first tab stop, backwards the
    // last. The group search wraps, so going back from OK, the first push button, gives Apply.
    const std::vector<Case> cases = {
        {"first tab stop", GetNextDlgTabItem, 0, FALSE, Item(ID_NAME)},
        {"last tab stop", GetNextDlgTabItem, 0, TRUE, Item(ID_COUNT)},
        {"after the last, the first", GetNextDlgTabItem, Item(ID_COUNT), FALSE, Item(ID_NAME)},
        {"from a label, the tab stop after it", GetNextDlgTabItem, Item(ID_NAME_LABEL), FALSE, Item(ID_NAME)},
        {"from a window that is not the dialog's", GetNextDlgTabItem, other, FALSE, Item(ID_NAME)},
        {"a group with nothing else enabled: itself", GetNextDlgGroupItem, Item(ID_SOUND), FALSE, Item(ID_SOUND)},
        {"the push buttons' group backwards", GetNextDlgGroupItem, Item(IDOK), TRUE, Item(ID_APPLY)},
        {"a label's group: the edit after it", GetNextDlgGroupItem, Item(ID_COUNT_LABEL), FALSE, Item(ID_COUNT)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.next(dlg, c.from, c.previous), c.expected) << c.what;
    EXPECT_EQ(GetNextDlgTabItem(owner, 0, FALSE), 0) << "a window without controls";
}

TEST_F(DialogFocus, TheDialogRemembersItsFocusAcrossDeactivation) {
    SendMessage(Dialog(), WM_NEXTDLGCTL, Item(ID_LOUD), TRUE);
    SetActiveWindow(other);
    EXPECT_EQ(GetActiveWindow(), other);
    // Shows that the focus really left Loud, so that finding it there again later proves it was
    // restored.
    EXPECT_NE(FocusId(), ID_LOUD);
    SetActiveWindow(Dialog());
    EXPECT_EQ(FocusId(), ID_LOUD);
}

TEST_F(DialogFocus, AProcedureThatAnswersTrueToNcActivateFalseKeepsTheActivation) {
    OnDialogMessage() = [](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        // Only the deactivating form, with wParam 0, is answered; the activating one takes the
        // usual path.
        if (message == WM_NCACTIVATE && !wParam) return TRUE;
        return std::nullopt;
    };
    SetActiveWindow(other);
    EXPECT_EQ(GetActiveWindow(), Dialog());
    EXPECT_EQ(FocusId(), ID_NAME);
    // Clearing the handler lets the same dialog be tried again; the refusal hangs on the answer to
    // each message, not on a lasting state.
    OnDialogMessage() = nullptr;
    SetActiveWindow(other);
    EXPECT_EQ(GetActiveWindow(), other) << "answering FALSE lets it go";
}

TEST_F(DialogFocus, AFocusedControlThatIsDisabledHandsTheFocusToTheNextTabStop) {
    OnDialogMessage() = [](HWND dlg, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        // The control is disabled from inside the dialog procedure, on a posted message, so the
        // change happens while the dialog's own loop is running; Idle below lets the loop take
        // that message.
        if (message == WM_USER + 1) EnableWindow(GetDlgItem(dlg, ID_LOUD), FALSE);
        return std::nullopt;
    };
    SendMessage(Dialog(), WM_NEXTDLGCTL, Item(ID_LOUD), TRUE);
    PostMessage(Dialog(), WM_USER + 1, 0, 0);
    driver.Idle();
    EXPECT_FALSE(IsWindowEnabled(Item(ID_LOUD)));
    EXPECT_EQ(FocusId(), IDOK);
    // Going back from OK would reach Loud if it were still a tab stop, so landing on Sound shows
    // that it is skipped.
    driver.KeyPress(VK_TAB, win16::Modifiers{.shift = true});
    EXPECT_EQ(FocusId(), ID_SOUND) << "and Tab passes it by";
}

TEST_F(DialogFocus, AClickMovesTheFocusAndTheDialogNotesIt) {
    // One click has to do three things: move the focus, send the command and take the default
    // border from OK to Apply.
    driver.Click(CentreOf(ID_APPLY));
    EXPECT_EQ(FocusId(), ID_APPLY);
    EXPECT_EQ(Commands(), (std::vector<WORD>{ID_APPLY}));
    EXPECT_TRUE(SendMessage(Item(ID_APPLY), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
        << "the clicked push button wears the default border";
    EXPECT_FALSE(SendMessage(Item(IDOK), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
}

TEST_F(DialogFocus, ADisabledControlIsDeafToTheMouse) {
    driver.Click(CentreOf(ID_DISABLED));
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), ID_DISABLED), 0u);
    EXPECT_TRUE(Commands().empty());
    // ID_NAME is where the focus starts, so the click moved nothing.
    EXPECT_EQ(FocusId(), ID_NAME);
}

}  // namespace
}  // namespace dialogs_test
