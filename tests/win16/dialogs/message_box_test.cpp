// MessageBox: a dialog built from its text, caption and style, run by the
// dialog manager's modal loop with the filter code MSGF_MESSAGEBOX.
#include "dialog_scenario.h"
#include "win16/user/dialogs/message_box_layout.h"

namespace dialogs_test {
namespace {

using win16::Modifiers;
using win16::user::dialogs::kMessageIconId;
using win16::user::dialogs::kMessageTextId;

class MessageBoxTest : public DialogScenario {
protected:
    // MessageBox owned by a window of the task (or by none).
    void Show(std::string text, const char* caption, UINT style, bool owned = true,
              win16::IRect ownerRect = {40, 30, 600, 450}) {
        // The closure copies its arguments because Show returns while MessageBox is still running
        // on the application thread; references to Show's parameters would dangle by then. The
        // caption is copied as a pointer only, so its characters must outlive the box.
        Run([=, this](HINSTANCE instance) {
            owner = MakeOwner(instance, ownerRect);
            result = MessageBox(owned ? owner : 0, text.c_str(), caption, style);
            ownerEnabledAfter = IsWindowEnabled(owner);
            activeAfter = GetActiveWindow();
            DestroyOwner(owner);
            return 0;
        });
    }
    // This is simply the active window, so it means the box only while the box is up.
    HWND Box() const { return GetActiveWindow(); }
    std::string Caption() const {
        char text[64];
        GetWindowText(Box(), text, sizeof text);
        return text;
    }
    // The ids of the box's push buttons, left to right.
    std::vector<int> ButtonIds() const {
        // Each child is asked for its dialog code, which leaves out the text and the icon. Sorting
        // pairs of left edge and id gives the visual order whatever the creation order: {90,
        // IDCANCEL} and {10, IDOK} come out as IDOK, IDCANCEL.
        std::vector<std::pair<int, int>> at;
        for (HWND c = GetWindow(Box(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (SendMessage(c, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
                RECT r;
                GetWindowRect(c, &r);
                at.push_back({r.left, GetDlgCtrlID(c)});
            }
        }
        std::sort(at.begin(), at.end());
        std::vector<int> ids;
        for (auto [x, id] : at) ids.push_back(id);
        return ids;
    }
};

// One row of the button table: `buttons` lists the expected ids from left to right, and `focus` is
// the id of the default button before any key is pressed.
struct TypeCase {
    const char* what;
    UINT style;
    std::vector<int> buttons;
    int focus;
    uint8_t key;   // 0: type the letter in `mods`' place instead
    Modifiers mods;
    std::optional<int> result;   // nothing: the key leaves the box open
    // Read only when `key` is 0.
    const char* typed = "";
};

class MessageBoxTypes : public MessageBoxTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(MessageBoxTypes, ButtonsDefaultAndKeys) {
    const TypeCase& c = GetParam();
    Show("Go on?", "Question", c.style);
    // Box() is whatever window is active, so this makes sure that the checks below don't examine
    // the owner instead.
    ASSERT_NE(Box(), owner);
    EXPECT_EQ(ButtonIds(), c.buttons);
    EXPECT_EQ(FocusId(), c.focus) << "the default button has the focus";
    EXPECT_TRUE(SendMessage(GetFocus(), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
    bool canCancel = std::find(c.buttons.begin(), c.buttons.end(), IDCANCEL) != c.buttons.end();
    UINT close = GetMenuState(GetSystemMenu(Box(), FALSE), SC_CLOSE, MF_BYCOMMAND);
    // MB_OK has no Cancel but only one button, so Close stays enabled; MB_YESNO has two buttons
    // and no Cancel, so it is greyed; MB_OKCANCEL has a Cancel, so it is enabled.
    EXPECT_EQ((close & MF_GRAYED) != 0, !canCancel && c.buttons.size() > 1) << "Close is greyed without a way out";
    if (c.key) {
        driver.KeyPress(c.key, c.mods);
    } else {
        driver.Type(c.typed);
    }
    if (c.result) {
        ASSERT_TRUE(driver.Finished());
        EXPECT_EQ(result, *c.result);
        EXPECT_TRUE(ownerEnabledAfter);
        EXPECT_EQ(activeAfter, owner);
    } else {
        // A key that the box ignores must leave the modal state as it was: the task still waits in
        // MessageBox and the owner is still disabled.
        EXPECT_FALSE(driver.Finished());
        EXPECT_FALSE(IsWindowEnabled(owner));
    }
}

// Esc answers IDCANCEL where there is such a button and IDOK where OK stands alone; otherwise it
// does nothing. CaseName strips each description to letters and digits for the test name, so
// descriptions must still differ after that: "OK by Enter" becomes OKbyEnter.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxTypes,
    ::testing::Values(
        TypeCase{"OK by Enter", MB_OK, {IDOK}, IDOK, VK_RETURN, {}, IDOK},
        TypeCase{"OK alone takes Esc as OK", MB_OK, {IDOK}, IDOK, VK_ESCAPE, {}, IDOK},
        TypeCase{"OK by Space", MB_OK, {IDOK}, IDOK, VK_SPACE, {}, IDOK},
        TypeCase{"OK Cancel by Esc", MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, VK_ESCAPE, {}, IDCANCEL},
        TypeCase{"OK Cancel second default", MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL, VK_RETURN, {},
                 IDCANCEL},
        TypeCase{"Yes No ignores Esc", MB_YESNO, {IDYES, IDNO}, IDYES, VK_ESCAPE, {}, std::nullopt},
        TypeCase{"Yes No by its mnemonic", MB_YESNO, {IDYES, IDNO}, IDYES, 0, {}, IDNO, "n"},
        TypeCase{"Yes No Cancel second default", MB_YESNOCANCEL | MB_DEFBUTTON2, {IDYES, IDNO, IDCANCEL}, IDNO,
                 VK_RETURN, {}, IDNO},
        TypeCase{"Yes No Cancel by Esc", MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDYES, VK_ESCAPE, {}, IDCANCEL},
        TypeCase{"Retry Cancel by Alt and R", MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, 'R', Modifiers{.alt = true},
                 IDRETRY},
        TypeCase{"Abort Retry Ignore third default", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE},
                 IDIGNORE, VK_SPACE, {}, IDIGNORE},
        TypeCase{"Abort Retry Ignore ignores Esc", MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT,
                 VK_ESCAPE, {}, std::nullopt},
        TypeCase{"a default past the last button is the last", MB_OKCANCEL | MB_DEFBUTTON3, {IDOK, IDCANCEL},
                 IDCANCEL, VK_RETURN, {}, IDCANCEL}),
    CaseName<TypeCase>);

TEST_F(MessageBoxTest, TheCaptionIsTheTitleOrError) {
    Show("Text", "Korvane", MB_OK);
    EXPECT_EQ(Caption(), "Korvane");
    driver.KeyPress(VK_RETURN);
    ASSERT_TRUE(driver.Finished());
}

TEST_F(MessageBoxTest, ANullTitleCaptionsTheBoxError) {
    Show("Text", nullptr, MB_OK);
    EXPECT_EQ(Caption(), "Error");
}

TEST_F(MessageBoxTest, TheTextKeepsItsLineFeedsAndTheStaticFitsItsLines) {
    std::string text = "Incorrect password;\n\nCheck your screen saver password and try again.";
    Show(text, "Korvane", MB_OK | MB_ICONHAND);
    char shown[128];
    GetDlgItemText(Box(), kMessageTextId, shown, sizeof shown);
    EXPECT_EQ(std::string(shown), text);
    EXPECT_TRUE(GetWindowLong(GetDlgItem(Box(), kMessageTextId), GWL_STYLE) & SS_NOPREFIX) << "an & is shown as it is";
    // Line height is measured with the box's own font, since another font would make the limits
    // below meaningless. The font belongs to the box, so it is selected out again before the DC is
    // released.
    HDC hdc = GetDC(0);
    TEXTMETRIC tm;
    HFONT font = static_cast<HFONT>(SendMessage(Box(), WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(hdc, font);
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(0, hdc);
    RECT r;
    GetClientRect(GetDlgItem(Box(), kMessageTextId), &r);
    // A client rectangle starts at 0, so `bottom` is the height. With a line height of 16 the
    // accepted range is 48 to 79, which leaves room for the last sentence to wrap once.
    EXPECT_GE(r.bottom, 3 * tm.tmHeight) << "three lines: the text, the blank line, the rest";
    EXPECT_LT(r.bottom, 5 * tm.tmHeight);
}

TEST_F(MessageBoxTest, ALongTextWrapsToAWidthWithinTheScreen) {
    // Forty letters without a break, then thirty words of five characters with their spaces, make
    // 190 characters: far too many for one line, but with places to wrap.
    std::string text(40, 'x');
    for (int i = 0; i < 30; ++i) text += " word";
    Show(text, "Long", MB_OK);
    RECT box;
    GetWindowRect(Box(), &box);
    EXPECT_LE(box.right - box.left, 640);
    RECT r;
    GetClientRect(GetDlgItem(Box(), kMessageTextId), &r);
    // The text may take up to half of the 640-pixel screen, with two pixels to spare: 322.
    EXPECT_LE(r.right, 640 / 2 + 2);
    EXPECT_GT(r.bottom, 20) << "more than one line";
}

struct IconCase {
    const char* what;
    UINT style;
    // Null means that the style asks for no icon, and the box must then have no icon control at
    // all.
    LPCSTR icon;
};

class MessageBoxIcons : public MessageBoxTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(MessageBoxIcons, TheIconIsTheStockIconOfTheStyle) {
    const IconCase& c = GetParam();
    Show("Text", "Icon", MB_OK | c.style);
    HWND icon = GetDlgItem(Box(), kMessageIconId);
    if (!c.icon) {
        EXPECT_FALSE(icon);
        return;
    }
    ASSERT_TRUE(icon);
    // Stock icons are shared, so loading the same one again gives a handle that can be compared
    // directly.
    EXPECT_EQ(SendMessage(icon, STM_GETICON, 0, 0), LoadIcon(0, c.icon));
    RECT text;
    GetWindowRect(GetDlgItem(Box(), kMessageTextId), &text);
    RECT r;
    GetWindowRect(icon, &r);
    EXPECT_GE(text.left, r.left + 32) << "the text stands to the right of the icon";
}

INSTANTIATE_TEST_SUITE_P(Styles, MessageBoxIcons,
                         ::testing::Values(IconCase{"hand", MB_ICONHAND, IDI_HAND},
                                           IconCase{"exclamation", MB_ICONEXCLAMATION, IDI_EXCLAMATION},
                                           IconCase{"asterisk", MB_ICONASTERISK, IDI_ASTERISK},
                                           IconCase{"question", MB_ICONQUESTION, IDI_QUESTION},
                                           IconCase{"none", 0, nullptr}),
                         CaseName<IconCase>);

// Halving drops a remainder, so two rectangles centred on each other can differ by a pixel; the
// callers allow for 1.
win16::IPoint Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST_F(MessageBoxTest, TheBoxIsCentredOverItsOwner) {
    // The owner's middle is (300, 210), not the screen's (320, 240), so a box centred on the
    // screen would fail here.
    Show("Text", "Centred", MB_OK, true, {100, 60, 500, 360});
    RECT box, over;
    GetWindowRect(Box(), &box);
    GetWindowRect(owner, &over);
    EXPECT_NEAR(Middle(box).x, Middle(over).x, 1);
    EXPECT_NEAR(Middle(box).y, Middle(over).y, 1);
}

TEST_F(MessageBoxTest, WithoutAnOwnerTheBoxIsCentredOnTheScreen) {
    // The owner window exists but isn't passed to MessageBox. Its middle, (100, 50), is far from
    // the screen's, so centring over it by mistake would show.
    Show("Text", "Centred", MB_OK, false, {0, 0, 200, 100});
    RECT box;
    GetWindowRect(Box(), &box);
    EXPECT_NEAR(Middle(box).x, 320, 1);
    EXPECT_NEAR(Middle(box).y, 240, 1);
    EXPECT_TRUE(IsWindowEnabled(owner)) << "an application-modal box without an owner holds nothing";
}

TEST_F(MessageBoxTest, ABoxOverAnOwnerAtTheScreensEdgeStaysOnScreen) {
    // The owner's middle is (600, 460), so a centred box more than 80 pixels wide or 40 high would
    // cross the screen's edge unless it were moved back.
    Show("Text", "Edge", MB_OK, true, {560, 440, 640, 480});
    RECT box;
    GetWindowRect(Box(), &box);
    EXPECT_LE(box.right, 640);
    EXPECT_LE(box.bottom, 480);
    EXPECT_GE(box.left, 0);
    EXPECT_GE(box.top, 0);
}

TEST_F(MessageBoxTest, ATaskModalBoxWithoutAnOwnerHoldsOffTheTasksWindows) {
    // MessageBox gets no owner here, so only the task-modal style can account for the scenario's
    // window being disabled, and enabled again afterwards.
    Show("Text", "Task", MB_OK | MB_TASKMODAL, false);
    EXPECT_FALSE(IsWindowEnabled(owner));
    driver.KeyPress(VK_RETURN);
    ASSERT_TRUE(driver.Finished());
    EXPECT_TRUE(ownerEnabledAfter);
}

TEST_F(MessageBoxTest, ASystemModalBoxIsTopMostAndHoldsOffTheTaskWithoutAnOwner) {
    Show("Text", "System", MB_OK | MB_SYSTEMMODAL, false);
    // The style is read while the box is up, because the handle is gone after Enter.
    EXPECT_TRUE(GetWindowLong(Box(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(IsWindowEnabled(owner));
    driver.KeyPress(VK_RETURN);
    ASSERT_TRUE(driver.Finished());
    EXPECT_TRUE(ownerEnabledAfter);
}

TEST_F(MessageBoxTest, AnApplicationModalBoxIsNotTopMost) {
    Show("Text", "Plain", MB_OK);
    EXPECT_FALSE(GetWindowLong(Box(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(MessageBoxTest, AnUnknownTypeShowsNothingAndAnswersZero) {
    Show("Text", "Bad", 0x000E);
    // No key is sent: MessageBox returns at once, so the scenario has already run to its end when
    // Show returns.
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(ownerEnabledAfter);
    EXPECT_EQ(driver.FinalAccounting(), win16::Accounting{});
}

TEST_F(MessageBoxTest, TheBoxReleasesEverythingItMade) {
    Show("Text", "Clean", MB_YESNO | MB_ICONQUESTION);
    driver.KeyPress(VK_RETURN);
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(result, IDYES);
    // An empty accounting covers the whole run, so it also depends on DestroyOwner having removed
    // the owner window and its class.
    EXPECT_EQ(driver.FinalAccounting(), win16::Accounting{});
}

}  // namespace
}  // namespace dialogs_test
