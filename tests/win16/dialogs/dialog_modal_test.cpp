// DialogBox and its modal loop: the owner disabled for the dialog's life,
// when the dialog shows, EndDialog's value, nested dialogs, the message
// filter, and dialogs that cannot be made.
#include "dialog_scenario.h"

namespace dialogs_test {
namespace {

using win16::Modifiers;

// Opens nothing by itself, so a test can install its message handler before the dialog exists,
// which is the only way to catch WM_INITDIALOG.
class ModalDialog : public DialogScenario {};

TEST_F(ModalDialog, TheOwnerIsDisabledWhileTheDialogRunsAndEnabledBeforeDialogBoxReturns) {
    RunDialog(DLG_TEST);
    ASSERT_TRUE(Dialog());
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowVisible(Dialog())) << "shown once the queue ran dry";
    EXPECT_EQ(GetActiveWindow(), Dialog());
    EXPECT_EQ(GetWindow(Dialog(), GW_OWNER), owner);
    driver.KeyPress(VK_RETURN);
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(ownerEnabledAfter);
    EXPECT_EQ(activeAfter, owner) << "the activation went back to the owner";
    EXPECT_EQ(driver.FinalAccounting(), win16::Accounting{}) << "dialog, controls and font all released";
}

TEST_F(ModalDialog, TheOwnerIsWalkedUpToItsTopLevelWindow) {
    HWND child = 0;
    Run([&](HINSTANCE instance) {
        owner = MakeOwner(instance);
        // A child window is passed as the owner below; DialogBox has to climb from it to the
        // top-level window and disable that one.
        child = CreateWindow("Owner", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, owner, 7, instance, nullptr);
        result = DialogBox(instance, MAKEINTRESOURCE(DLG_TEST), child, RecordingDialogProc);
        // Read here, between the return of DialogBox and the owner's end, because the test body
        // gets control back only when the owner is gone.
        ownerEnabledAfter = IsWindowEnabled(owner);
        DestroyOwner(owner);
        return 0;
    });
    EXPECT_FALSE(IsWindowEnabled(owner));
    // IsWindowEnabled looks at the window's own state, so the child still counts as enabled
    // although its parent is disabled.
    EXPECT_TRUE(IsWindowEnabled(child)) << "the child itself is left alone";
    EXPECT_EQ(GetWindow(Dialog(), GW_OWNER), owner);
    driver.KeyPress(VK_ESCAPE);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(ownerEnabledAfter);
}

TEST_F(ModalDialog, TheProcedureSeesTheDialogsMessagesInThisOrder) {
    RunDialog(DLG_TEST);
    HWND dlg = Dialog();
    // The font and control handles are fetched while the dialog lives; they are needed for the
    // comparison after Enter has destroyed it.
    HFONT font = static_cast<HFONT>(SendMessage(dlg, WM_GETFONT, 0, 0));
    HWND name = Item(ID_NAME);
    HWND ok = Item(IDOK);
    driver.KeyPress(VK_RETURN);
    // The font arrives before WM_INITDIALOG, and the first focus is set before the dialog is
    // shown. In each WM_COMMAND the low word of lParam is the control's handle and the high word
    // its notification code. EN_KILLFOCUS comes before WM_DESTROY, so the procedure can still hear
    // from its controls while the dialog is going.
    const std::vector<Seen> expected = {
        {dlg, WM_SETFONT, font, FALSE},
        {dlg, WM_INITDIALOG, name, 0},
        {dlg, WM_COMMAND, ID_NAME, MAKELONG(name, EN_SETFOCUS)},   // the first focus
        {dlg, WM_SHOWWINDOW, TRUE, 0},
        {dlg, WM_COMMAND, IDOK, MAKELONG(ok, BN_CLICKED)},         // Enter
        {dlg, WM_COMMAND, ID_NAME, MAKELONG(name, EN_KILLFOCUS)},  // the dialog going
        {dlg, WM_DESTROY, 0, 0},
    };
    // Only these five kinds of message are compared; others that the procedure receives do not
    // disturb the expected order.
    EXPECT_EQ(Messages({WM_SETFONT, WM_INITDIALOG, WM_SHOWWINDOW, WM_COMMAND, WM_DESTROY}), expected);
}

TEST_F(ModalDialog, InitDialogNamesTheFirstTabStopAndGetsTheParameter) {
    Run([&](HINSTANCE instance) {
        owner = MakeOwner(instance);
        // A value wider than 16 bits shows that the whole lParam gets through, not just its low
        // word.
        result = DialogBoxParam(instance, MAKEINTRESOURCE(DLG_TEST), owner, RecordingDialogProc, 0x12345678);
        return 0;
    });
    auto init = Messages({WM_INITDIALOG});
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].wParam, Item(ID_NAME));
    EXPECT_EQ(init[0].lParam, 0x12345678);
}

TEST_F(ModalDialog, AProcedureThatSetsTheFocusItselfAndAnswersFalseKeepsItThere) {
    OnDialogMessage() = [](HWND dlg, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (message != WM_INITDIALOG) return std::nullopt;
        SetFocus(GetDlgItem(dlg, ID_APPLY));
        // FALSE tells the dialog manager to leave the focus alone; TRUE would let it focus the
        // first tab stop and undo the SetFocus above.
        return FALSE;
    };
    RunDialog(DLG_TEST);
    EXPECT_EQ(FocusId(), ID_APPLY);
    EXPECT_TRUE(SendMessage(Item(ID_APPLY), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
    EXPECT_FALSE(SendMessage(Item(IDOK), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
    // The template's default button is still OK, but a focused push button comes first for Enter.
    driver.KeyPress(VK_RETURN);
    EXPECT_EQ(Commands(), (std::vector<WORD>{ID_APPLY})) << "Enter presses the focused push button";
}

TEST_F(ModalDialog, EndDialogOnlyMarksTheDialogAndItsValueComesBack) {
    bool aliveAfterEndDialog = false;
    OnDialogMessage() = [&](HWND dlg, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (message != WM_COMMAND || wParam != ID_APPLY) return std::nullopt;
        EndDialog(dlg, 42);
        // Recorded inside the handler, right after EndDialog: the window must still exist and be
        // visible, since the loop takes it down only after the procedure has returned.
        aliveAfterEndDialog = IsWindow(dlg) && IsWindowVisible(dlg);
        return TRUE;
    };
    RunDialog(DLG_TEST);
    driver.KeyPress('A', Modifiers{.alt = true});
    ASSERT_TRUE(driver.Finished());
    EXPECT_TRUE(aliveAfterEndDialog) << "the procedure goes on with its dialog";
    EXPECT_EQ(result, 42);
}

TEST_F(ModalDialog, EndDialogDuringInitDialogEndsItUnseen) {
    OnDialogMessage() = [&](HWND dlg, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        // The end is marked before the loop has shown anything, so the loop must notice it without
        // ever showing the dialog. The negative value checks that the result keeps its sign.
        if (message == WM_INITDIALOG) EndDialog(dlg, -7);
        return std::nullopt;
    };
    RunDialog(DLG_TEST);
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(result, -7);
    EXPECT_TRUE(Messages({WM_SHOWWINDOW}).empty());
    EXPECT_TRUE(ownerEnabledAfter);
}

// visibleAfterInit is the visibility expected when the posted message arrives, not the final
// state, which is visible in every case.
struct ShowCase {
    const char* what;
    WORD templateId;
    bool showsItself;
    bool visibleAfterInit;
};

class WhenShown : public DialogScenario, public ::testing::WithParamInterface<ShowCase> {};

// The procedure posts itself a message at WM_INITDIALOG; when that arrives
// the queue has not run dry yet.
TEST_P(WhenShown, TheDialogIsShown) {
    const ShowCase& c = GetParam();
    // Empty until the posted message arrives, so a message that never came is told apart from a
    // dialog that was hidden.
    std::optional<bool> visibleAtPosted;
    OnDialogMessage() = [&](HWND dlg, UINT message, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (message == WM_INITDIALOG) {
            // The message waits in the queue before the loop starts, so the loop must deliver it
            // before the queue can run dry. A hidden template is therefore still hidden at that
            // moment.
            PostMessage(dlg, WM_USER + 5, 0, 0);
            if (c.showsItself) ShowWindow(dlg, SW_SHOWNORMAL);
        }
        if (message == WM_USER + 5) visibleAtPosted = IsWindowVisible(dlg) != 0;
        return std::nullopt;
    };
    RunDialog(c.templateId);
    ASSERT_TRUE(visibleAtPosted);
    EXPECT_EQ(*visibleAtPosted, c.visibleAfterInit);
    EXPECT_TRUE(IsWindowVisible(Dialog())) << "shown by now in every case";
    // Exactly one, so a dialog that showed itself, or was shown for WS_VISIBLE, is not shown again
    // when the queue runs dry.
    EXPECT_EQ(Messages({WM_SHOWWINDOW}).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, WhenShown,
    ::testing::Values(ShowCase{"hidden template when the queue runs dry", DLG_TEST, false, false},
                      ShowCase{"WS_VISIBLE template once the procedure has run", DLG_VISIBLE, false, true},
                      ShowCase{"hidden template shown by its procedure", DLG_TEST, true, true}),
    CaseName<ShowCase>);

// One way for DialogBox to fail: either a fault is injected for the template id, or the template
// itself cannot be used.
struct FailureCase {
    const char* what;
    WORD templateId;
    bool injectFault;
};

class CannotBeMade : public DialogScenario, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CannotBeMade, DialogBoxAnswersMinusOneAndLeavesNothing) {
    const FailureCase& c = GetParam();
    // The fault is keyed by the call's name and the template id written with a leading #, and has
    // to be in place before Run makes the call.
    if (c.injectFault) driver.InjectFault({"DialogBox", "#" + std::to_string(c.templateId)});
    bool enabledDuring = true;
    Run([&](HINSTANCE instance) {
        owner = MakeOwner(instance);
        result = DialogBox(instance, MAKEINTRESOURCE(c.templateId), owner, RecordingDialogProc);
        // Read once DialogBox has returned: a failed call must not leave the owner disabled, or
        // the task would be stuck with a window that takes no input.
        enabledDuring = IsWindowEnabled(owner);
        DestroyOwner(owner);
        return 0;
    });
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(enabledDuring);
    // The failure comes before the procedure hears of the dialog, so it never has to clean up
    // after a half-made one.
    EXPECT_TRUE(Messages({WM_INITDIALOG}).empty());
    EXPECT_EQ(driver.FinalAccounting(), win16::Accounting{});
}

// The first case uses the template that works in the other tests, so only the injected fault can
// make it fail; the other three fail through the template id alone.
INSTANTIATE_TEST_SUITE_P(Templates, CannotBeMade,
                         ::testing::Values(FailureCase{"the DialogBox fault", DLG_TEST, true},
                                           FailureCase{"a damaged template", DLG_DAMAGED, false},
                                           FailureCase{"a control of no class", DLG_UNKNOWN_CLASS, false},
                                           FailureCase{"no such template", 999, false}),
                         CaseName<FailureCase>);

// A dialog whose Apply opens a dialog whose Apply opens a message box.
TEST_F(ModalDialog, NestedDialogsDisableEachOwnerInTurn) {
    // Filled in only after RunDialog returns, as the handle is not known earlier. The handler
    // tells the two dialogs apart by it, so Apply must not be pressed before then.
    HWND outer = 0;
    std::vector<int> innerResults;
    OnDialogMessage() = [&](HWND dlg, UINT message, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        if (message != WM_COMMAND || wParam != ID_APPLY) return std::nullopt;
        if (dlg == outer) {
            HINSTANCE instance = static_cast<HINSTANCE>(GetWindowWord(dlg, GWW_HINSTANCE));
            // The result is stored only when the inner dialog has ended, so the message box's
            // answer enters the list first and the inner dialog's second.
            innerResults.push_back(DialogBox(instance, MAKEINTRESOURCE(DLG_TEST), dlg, RecordingDialogProc));
        } else {
            innerResults.push_back(MessageBox(dlg, "Third", "Nested", MB_OKCANCEL | MB_ICONQUESTION));
        }
        return TRUE;
    };
    RunDialog(DLG_TEST);
    outer = Dialog();
    SendMessage(outer, WM_NEXTDLGCTL, GetDlgItem(outer, ID_APPLY), TRUE);
    // The handler does not return from this press until the inner dialog ends, yet KeyPress comes
    // back as soon as the inner loop waits for input. From then on Dialog() gives the inner
    // dialog.
    driver.KeyPress(VK_SPACE);
    HWND inner = Dialog();
    ASSERT_NE(inner, outer);
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindowEnabled(outer));
    EXPECT_EQ(GetActiveWindow(), inner);
    SendMessage(inner, WM_NEXTDLGCTL, GetDlgItem(inner, ID_APPLY), TRUE);
    driver.KeyPress(VK_SPACE);
    HWND box = GetActiveWindow();
    ASSERT_NE(box, inner);
    EXPECT_FALSE(IsWindowEnabled(inner));
    EXPECT_FALSE(IsWindowEnabled(outer));
    EXPECT_EQ(GetWindow(box, GW_OWNER), inner);
    // Each Esc closes one level and enables just the window directly below: first the inner
    // dialog, then the outer one, and the top owner only when the outer dialog ends too.
    driver.KeyPress(VK_ESCAPE);
    EXPECT_EQ(innerResults, (std::vector<int>{IDCANCEL}));
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(IsWindowEnabled(inner));
    EXPECT_EQ(GetActiveWindow(), inner);
    EXPECT_EQ(GetFocus(), GetDlgItem(inner, ID_APPLY)) << "the inner dialog remembered its focus";
    driver.KeyPress(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(inner));
    EXPECT_EQ(innerResults, (std::vector<int>{IDCANCEL, IDCANCEL}));
    EXPECT_TRUE(IsWindowEnabled(outer));
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), outer);
    EXPECT_EQ(GetFocus(), GetDlgItem(outer, ID_APPLY));
    driver.KeyPress(VK_ESCAPE);
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(ownerEnabledAfter);
}

TEST_F(ModalDialog, AQuitEndsTheLoopAndIsPostedAgainForTheTasksOwnLoop) {
    bool quitSeenAfter = false;
    Run([&](HINSTANCE instance) {
        owner = MakeOwner(instance);
        // Posted before the dialog exists, so the dialog's loop is the one that meets the quit.
        PostQuitMessage(3);
        result = DialogBox(instance, MAKEINTRESOURCE(DLG_TEST), owner, RecordingDialogProc);
        MSG m;
        // GetMessage answers 0 for WM_QUIT, whose wParam carries the exit code 3. If the dialog's
        // loop had swallowed the quit, this call would wait and the task would not finish.
        quitSeenAfter = !GetMessage(&m, 0, 0, 0) && m.wParam == 3;
        DestroyOwner(owner);
        return 0;
    });
    ASSERT_TRUE(driver.Finished());
    // A dialog ended by a quit has no EndDialog value, so DialogBox returns 0, which differs from
    // the -1 for a dialog that could not be made.
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(quitSeenAfter);
}

}  // namespace
}  // namespace dialogs_test
