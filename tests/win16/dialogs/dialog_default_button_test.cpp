// The default push button: DM_SETDEFID and DM_GETDEFID, and the default
// border, which sits on the focused push button and otherwise on the
// default id's button.
#include "dialog_scenario.h"

namespace dialogs_test {
namespace {

class DefaultButton : public DialogScenario {
protected:
    void SetUp() override {
        DialogScenario::SetUp();
        RunDialog(DLG_TEST);
        ASSERT_TRUE(Dialog());
    }

    // The push buttons that show the default border now.
    std::vector<int> Bordered() const {
        std::vector<int> out;
        for (int id : {IDOK, IDCANCEL, ID_APPLY}) {
            if (SendMessage(Item(id), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) out.push_back(id);
        }
        return out;
    }
};

TEST_F(DefaultButton, TheTemplatesDefaultButtonIsTheDefaultId) {
    EXPECT_EQ(SendMessage(Dialog(), DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    EXPECT_EQ(Bordered(), (std::vector<int>{IDOK}));
}

TEST_F(DefaultButton, TheBorderFollowsTheFocusedPushButtonAndComesBack) {
    struct Step {
        int focus;
        std::vector<int> bordered;
    };
    // Tab order from the edit: Sound, Loud, OK, Cancel, Apply, Count.
    const std::vector<Step> steps = {{ID_SOUND, {IDOK}}, {ID_LOUD, {IDOK}},      {IDOK, {IDOK}},
                                     {IDCANCEL, {IDCANCEL}}, {ID_APPLY, {ID_APPLY}}, {ID_COUNT, {IDOK}}};
    for (const Step& s : steps) {
        driver.KeyPress(VK_TAB);
        ASSERT_EQ(FocusId(), s.focus);
        EXPECT_EQ(Bordered(), s.bordered) << "focus on " << s.focus;
    }
}

TEST_F(DefaultButton, SetDefIdMovesTheBorderAndWhatEnterPresses) {
    SendMessage(Dialog(), DM_SETDEFID, ID_APPLY, 0);
    EXPECT_EQ(SendMessage(Dialog(), DM_GETDEFID, 0, 0), MAKELONG(ID_APPLY, DC_HASDEFID));
    EXPECT_EQ(Bordered(), (std::vector<int>{ID_APPLY}));
    driver.KeyPress(VK_RETURN);
    EXPECT_EQ(Commands(), (std::vector<WORD>{ID_APPLY}));
    EXPECT_FALSE(driver.Finished());
    // Cancel focused wears the border; leaving it gives it back to Apply.
    SendMessage(Dialog(), WM_NEXTDLGCTL, Item(IDCANCEL), TRUE);
    EXPECT_EQ(Bordered(), (std::vector<int>{IDCANCEL}));
    SendMessage(Dialog(), WM_NEXTDLGCTL, Item(ID_NAME), TRUE);
    EXPECT_EQ(Bordered(), (std::vector<int>{ID_APPLY}));
}

TEST_F(DefaultButton, BorderChangesAreAskedOfTheButtonsWithSetStyle) {
    for (int id : {IDOK, IDCANCEL, ID_APPLY}) Subclass(Item(id));
    SendMessage(Dialog(), DM_SETDEFID, IDCANCEL, 0);
    SendMessage(Dialog(), DM_SETDEFID, IDCANCEL, 0);
    SendMessage(Dialog(), WM_NEXTDLGCTL, Item(ID_APPLY), TRUE);
    const std::vector<Seen> expected = {
        {Item(IDOK), BM_SETSTYLE, BS_PUSHBUTTON, TRUE},
        {Item(IDCANCEL), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE},
        // The second DM_SETDEFID changes nothing; the focus on Apply moves the border.
        {Item(IDCANCEL), BM_SETSTYLE, BS_PUSHBUTTON, TRUE},
        {Item(ID_APPLY), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE},
    };
    EXPECT_EQ(ControlMessages({BM_SETSTYLE}), expected);
}

TEST_F(DefaultButton, EnterOnADisabledDefaultButtonOnlyBeeps) {
    SendMessage(Dialog(), DM_SETDEFID, ID_APPLY, 0);
    EnableWindow(Item(ID_APPLY), FALSE);
    int beeps = driver.FaultQueries("MessageBeep");
    driver.KeyPress(VK_RETURN);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(driver.FaultQueries("MessageBeep"), beeps + 1);
}

}  // namespace
}  // namespace dialogs_test
