// The keyboard in a dialog: Tab and Shift+Tab over the tab stops, arrows
// within a group, Enter and Esc, mnemonics with and without Alt.
#include "dialog_scenario.h"

namespace dialogs_test {
namespace {

using win16::Modifiers;

// Each test starts with DLG_TEST open and the focus on ID_NAME, so keys go to an edit unless the
// test moves the focus first.
class DialogKeyboard : public DialogScenario {
protected:
    void SetUp() override {
        DialogScenario::SetUp();
        RunDialog(DLG_TEST);
        ASSERT_TRUE(Dialog());
    }
    // Goes through the dialog manager by handle, so a test can start from any control without
    // counting Tab presses.
    void Focus(int id) { SendMessage(Dialog(), WM_NEXTDLGCTL, Item(id), TRUE); }
};

TEST_F(DialogKeyboard, TabVisitsTheTabStopsInTemplateOrderSkippingTheDisabledOne) {
    EXPECT_EQ(FocusId(), ID_NAME) << "WM_INITDIALOG answered TRUE: the first tab stop";
    // The list ends with ID_NAME, so the last Tab also proves the wrap from the last stop to the
    // first. The disabled box lies between Loud and OK and never appears. The backward list starts
    // from where this one leaves the focus.
    const std::vector<int> forward = {ID_SOUND, ID_LOUD, IDOK, IDCANCEL, ID_APPLY, ID_COUNT, ID_NAME};
    for (int id : forward) {
        driver.KeyPress(VK_TAB);
        EXPECT_EQ(FocusId(), id);
    }
    const std::vector<int> backward = {ID_COUNT, ID_APPLY, IDCANCEL, IDOK, ID_LOUD, ID_SOUND, ID_NAME};
    for (int id : backward) {
        driver.KeyPress(VK_TAB, Modifiers{.shift = true});
        EXPECT_EQ(FocusId(), id);
    }
}

TEST_F(DialogKeyboard, ArrowsMoveWithinTheGroupAndWrapAround) {
    Focus(ID_SOUND);
    struct Step {
        uint8_t key;
        int focus;
    };
    // Sound, Loud and the disabled box are one group; OK starts the next.
    const std::vector<Step> steps = {{VK_DOWN, ID_LOUD}, {VK_DOWN, ID_SOUND}, {VK_RIGHT, ID_LOUD},
                                     {VK_UP, ID_SOUND},  {VK_LEFT, ID_LOUD},  {VK_UP, ID_SOUND}};
    // Down and Right go forward, Up and Left go back. From Loud, Down passes over the disabled box
    // and wraps to Sound.
    for (const Step& s : steps) {
        driver.KeyPress(s.key);
        EXPECT_EQ(FocusId(), s.focus) << "key " << int(s.key);
    }
    // The push buttons form a second group: three Downs go OK, Cancel, Apply and back to OK, never
    // on to the Count edit.
    Focus(IDOK);
    driver.KeyPress(VK_DOWN);
    EXPECT_EQ(FocusId(), IDCANCEL);
    driver.KeyPress(VK_DOWN);
    EXPECT_EQ(FocusId(), ID_APPLY);
    driver.KeyPress(VK_DOWN);
    EXPECT_EQ(FocusId(), IDOK) << "the push buttons' group ends before the next label";
}

TEST_F(DialogKeyboard, ArrowsInAnEditAreTheEditsOwn) {
    EXPECT_EQ(FocusId(), ID_NAME);
    // An arrow that the dialog treated as navigation would take the focus out of this edit.
    driver.KeyPress(VK_DOWN);
    EXPECT_EQ(FocusId(), ID_NAME);
}

// One key that must end the dialog: focus is set before the key goes down, and result is both the
// value DialogBox returns and the id of the last command.
struct EndCase {
    const char* what;
    int focus;
    uint8_t key;
    Modifiers mods;
    int result;
};

// Opens nothing in SetUp, so the test itself has to run the dialog before it can use the
// parameter's focus id.
class DialogEnds : public DialogScenario, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DialogEnds, TheKeyEndsTheDialogWithItsCommand) {
    const EndCase& c = GetParam();
    RunDialog(DLG_TEST);
    ASSERT_TRUE(Dialog());
    SendMessage(Dialog(), WM_NEXTDLGCTL, Item(c.focus), TRUE);
    // This key ends the dialog and lets the task run out, so the checks after it read only
    // recorded values and no window.
    driver.KeyPress(c.key, c.mods);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Commands().back(), c.result);
}

// Enter presses the focused control only if that is a push button: on Cancel it gives IDCANCEL,
// while on a check box or an edit it goes to the default button, OK. Esc gives IDCANCEL wherever
// the focus is, even on OK.
INSTANTIATE_TEST_SUITE_P(Keys, DialogEnds,
                         ::testing::Values(EndCase{"Enter in an edit: the default button", ID_NAME, VK_RETURN, {}, IDOK},
                                           EndCase{"Enter on a check box", ID_SOUND, VK_RETURN, {}, IDOK},
                                           EndCase{"Enter on Cancel: the focused button", IDCANCEL, VK_RETURN, {},
                                                   IDCANCEL},
                                           EndCase{"Esc", ID_NAME, VK_ESCAPE, {}, IDCANCEL},
                                           EndCase{"Esc on OK", IDOK, VK_ESCAPE, {}, IDCANCEL},
                                           EndCase{"Alt+F4: the system menu's Close", ID_SOUND, VK_F4,
                                                   Modifiers{.alt = true}, IDCANCEL},
                                           EndCase{"Space on OK", IDOK, VK_SPACE, {}, IDOK}),
                         CaseName<EndCase>);

TEST_F(DialogKeyboard, TheSystemMenusCloseGivesCancel) {
    SendMessage(Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
    // Lets the loop work off what the close command set going; only then has the task finished and
    // result been set.
    driver.Idle();
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogKeyboard, AltAndAMnemonicClicksACheckBoxAndFocusesIt) {
    ASSERT_EQ(IsDlgButtonChecked(Dialog(), ID_SOUND), 0u);
    driver.KeyPress('S', Modifiers{.alt = true});
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), ID_SOUND), 1u);
    EXPECT_EQ(FocusId(), ID_SOUND);
    EXPECT_EQ(Commands(), (std::vector<WORD>{ID_SOUND}));
    // The second click has to clear the check that the capital letter set, so 0 here means that
    // the lower-case letter worked too.
    driver.KeyPress('s', Modifiers{.alt = true});
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), ID_SOUND), 0u) << "without regard to case";
}

TEST_F(DialogKeyboard, WithoutAltAMnemonicActsOnlyWhereTheFocusTakesNoCharacters) {
    // The focus starts in the edit, which wants characters, so the letter becomes text. After the
    // Tab it is on Sound, which takes none, and the same letter clicks Loud.
    driver.Type("l");
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), ID_LOUD), 0u) << "the edit takes the letter";
    char text[16];
    GetDlgItemText(Dialog(), ID_NAME, text, sizeof text);
    EXPECT_STREQ(text, "l");
    driver.KeyPress(VK_TAB);
    driver.Type("l");
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), ID_LOUD), 1u) << "from a check box a letter is a mnemonic";
    EXPECT_EQ(FocusId(), ID_LOUD);
}

TEST_F(DialogKeyboard, ALabelsMnemonicMovesTheFocusToTheControlAfterIt) {
    // Starts away from ID_NAME so that the move can be seen. A label cannot take the focus, so its
    // mnemonic passes it on, and no command is sent.
    Focus(IDOK);
    driver.KeyPress('N', Modifiers{.alt = true});
    EXPECT_EQ(FocusId(), ID_NAME);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(DialogKeyboard, APushButtonsMnemonicClicksIt) {
    driver.KeyPress('A', Modifiers{.alt = true});
    EXPECT_EQ(Commands(), (std::vector<WORD>{ID_APPLY}));
    EXPECT_FALSE(driver.Finished());
}

TEST_F(DialogKeyboard, ADisabledControlIsDeafToItsMnemonic) {
    // Sound is an enabled neighbour in the same group, so a focus that stays there shows that the
    // key neither reached the disabled box nor moved on from it.
    Focus(ID_SOUND);
    driver.KeyPress('D', Modifiers{.alt = true});
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), ID_DISABLED), 0u);
    EXPECT_EQ(FocusId(), ID_SOUND);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(DialogKeyboard, TabbingIntoAnEditSelectsAllOfIt) {
    SetDlgItemText(Dialog(), ID_COUNT, "1234");
    // Apply is the tab stop just before Count, so one Tab enters the edit.
    Focus(ID_APPLY);
    driver.KeyPress(VK_TAB);
    ASSERT_EQ(FocusId(), ID_COUNT);
    // EM_GETSEL packs the start of the selection in the low word and its end in the high word; all
    // of "1234" is 0 to 4.
    DWORD sel = static_cast<DWORD>(SendDlgItemMessage(Dialog(), ID_COUNT, EM_GETSEL, 0, 0));
    EXPECT_EQ(LOWORD(sel), 0);
    EXPECT_EQ(HIWORD(sel), 4);
}

}  // namespace
}  // namespace dialogs_test
