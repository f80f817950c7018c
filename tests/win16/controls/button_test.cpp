/*
 * Presses buttons by pointer, by Space and by sent messages, and checks the pushed state, the
 * capture, the focus and the notifications that follow. Input goes in through the fixture's driver
 * and is followed by Pump before the outcome is read, whereas SendMessage calls the control
 * directly. What the parent was told is read back from the shared log through Commands, so table
 * tests that count notifications clear the log before each case. Further tests cover the check
 * value, the state bits, the dialog codes, style changes and the font.
 */
#include "controls_fixture.h"

namespace controls_test {
namespace {

using win16::IPoint;

constexpr WORD kId = 10;
constexpr RECT kButtonRect{20, 20, 100, 44};

class Button : public ControlsTest {
protected:
    // Both styles end up in one DWORD: the button type in the low bits, and window styles such as
    // WS_TABSTOP added through more.
    HWND MakeButton(DWORD type, const char* text = "OK", DWORD more = 0) {
        return Control("BUTTON", text, type | more, kButtonRect, kId);
    }
    // The tests rely on these bits of the answer: 0x0003 holds the check, 0x0004 means pushed and
    // 0x0008 focused.
    WORD State(HWND b) { return static_cast<WORD>(SendMessage(b, BM_GETSTATE, 0, 0)); }
    bool Pushed(HWND b) { return (State(b) & 0x0004) != 0; }
};

// What the pointer does, as screen points relative to the button's client area.
enum class Step { Down, Up, Move };
// One pointer action, with the pushed state expected once it has been handled. The point may lie
// outside the button, even at negative coordinates.
struct PointerStep {
    Step step;
    int x, y;
    bool pushedAfter;
};
struct PointerCase {
    const char* name;
    std::vector<PointerStep> steps;
    int clicks;
};

// The button is 80 by 24, so its rows are 0 to 23 and y 24 is the first one outside. Leaving lifts
// the button without ending the press, and only the place of the release decides whether it
// clicks.
const PointerCase kPointerCases[] = {
    {"released inside clicks", {{Step::Down, 5, 5, true}, {Step::Up, 6, 6, false}}, 1},
    {"released outside does not",
     {{Step::Down, 5, 5, true}, {Step::Move, 200, 5, false}, {Step::Up, 200, 5, false}},
     0},
    {"out and back in again clicks",
     {{Step::Down, 5, 5, true}, {Step::Move, 5, -30, false}, {Step::Move, 40, 10, true}, {Step::Up, 40, 10, false}},
     1},
    {"just past the bottom edge is outside",
     {{Step::Down, 5, 5, true}, {Step::Move, 5, 24, false}, {Step::Up, 5, 24, false}},
     0},
};

TEST_F(Button, ThePointerPressesCapturesAndClicksOnlyWhenReleasedOverTheButton) {
    for (const PointerCase& c : kPointerCases) {
        SCOPED_TRACE(c.name);
        // The cases share one parent and one log, so notifications from the case before would be
        // counted again.
        Log().clear();
        HWND b = MakeButton(BS_PUSHBUTTON);
        for (const PointerStep& s : c.steps) {
            IPoint p = OnScreenAt(b, s.x, s.y);
            if (s.step == Step::Down) driver.ButtonDown(p);
            if (s.step == Step::Move) driver.MoveCursor(p);
            if (s.step == Step::Up) driver.ButtonUp(p);
            // Each step is delivered before the next one is made, because the checks are on the
            // states in between and not only on the last.
            Pump();
            EXPECT_EQ(Pushed(b), s.pushedAfter);
            // The capture must stay even while the pointer is outside and the button looks
            // released. Without it the button would not hear of the pointer's return or of a
            // release elsewhere.
            EXPECT_EQ(GetCapture(), s.step == Step::Up ? 0 : b) << "the press holds the capture until the release";
        }
        // Builds as many copies of the notification as there are clicks, so 0 means an empty list.
        // Comparing whole lists also catches an extra notification of another kind.
        EXPECT_EQ(Commands(), std::vector<Command>(c.clicks, Command{kId, BN_CLICKED}));
        EXPECT_EQ(GetFocus(), b) << "a press takes the focus";
        DestroyWindow(b);
    }
}

TEST_F(Button, SpacePressesAndItsReleaseClicks) {
    HWND b = MakeButton(BS_PUSHBUTTON);
    SetFocus(b);
    driver.KeyDown(VK_SPACE);
    Pump();
    EXPECT_TRUE(Pushed(b));
    EXPECT_TRUE(Commands().empty()) << "nothing until Space comes up";
    driver.KeyDown(VK_SPACE);   // the key repeating presses no further
    driver.KeyUp(VK_SPACE);
    Pump();
    // Two key-downs and one key-up were sent, yet the list below must hold a single click.
    EXPECT_FALSE(Pushed(b));
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(Commands(), (std::vector<Command>{{kId, BN_CLICKED}}));
}

TEST_F(Button, LosingTheFocusDuringAPressCancelsIt) {
    HWND b = MakeButton(BS_PUSHBUTTON);
    driver.ButtonDown(OnScreenAt(b, 5, 5));
    Pump();
    // SetFocus acts before it returns, so the press must be over without another Pump. The later
    // release lands on the button and still must not click.
    SetFocus(parent);
    EXPECT_FALSE(Pushed(b));
    EXPECT_EQ(GetCapture(), 0);
    driver.ButtonUp(OnScreenAt(b, 5, 5));
    Pump();
    EXPECT_TRUE(Commands().empty());
}

TEST_F(Button, APressEndsWithoutAClickWhenItIsCutShort) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, which lets them convert to plain function pointers. That is
        // why the button and the parent are handed in as arguments.
        void (*cut)(HWND button, HWND parent);
    };
    const Case cases[] = {
        {"the focus moves away", [](HWND, HWND p) { SetFocus(p); }},
        {"the capture is taken away", [](HWND b, HWND) { SendMessage(b, WM_CANCELMODE, 0, 0); }},
        {"the button is disabled", [](HWND b, HWND) { EnableWindow(b, FALSE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log().clear();
        // An auto check box would show a stray click twice, in the log and as a changed check.
        HWND b = MakeButton(BS_AUTOCHECKBOX, "Sound");
        driver.ButtonDown(OnScreenAt(b, 5, 5));
        Pump();
        // Without a press in progress the checks after the cut would pass without testing
        // anything, so the test stops here if there is none.
        ASSERT_TRUE(Pushed(b));
        c.cut(b, parent);
        EXPECT_FALSE(Pushed(b));
        EXPECT_EQ(GetCapture(), 0);
        driver.ButtonUp(OnScreenAt(b, 5, 5));
        Pump();
        EXPECT_TRUE(Commands().empty());
        EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
        DestroyWindow(b);
    }
}

// A parent may run a modal loop from BN_CLICKED: the button holds nothing
// by then.
TEST_F(Button, TheClickComesAfterTheCaptureIsGivenBack) {
    HWND b = MakeButton(BS_PUSHBUTTON, "&Set Password...");
    std::vector<std::pair<HWND, bool>> whenTold;
    OnMessage() = [&](HWND h, UINT m, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (h == parent && m == WM_COMMAND && HIWORD(lParam) == BN_CLICKED) {
            // The capture and the pushed state are read while the parent is handling the message;
            // after Pump it would be too late to see the order. One entry comes from the mouse and
            // one from Space.
            whenTold.push_back({GetCapture(), Pushed(b)});
        }
        return std::nullopt;
    };
    driver.Click(OnScreenAt(b, 5, 5));
    SetFocus(b);
    driver.KeyPress(VK_SPACE);
    Pump();
    EXPECT_EQ(whenTold, (std::vector<std::pair<HWND, bool>>{{0, false}, {0, false}}));
}

TEST_F(Button, AnAutoCheckBoxTogglesBeforeItTellsItsParent) {
    HWND b = MakeButton(BS_AUTOCHECKBOX, "&Sound On");
    std::vector<LRESULT> checkWhenTold;
    OnMessage() = [&](HWND h, UINT m, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // WM_COMMAND here carries the control's id in wParam, its handle in the low word of lParam
        // and the notification code in the high word.
        if (h == parent && m == WM_COMMAND && HIWORD(lParam) == BN_CLICKED) {
            checkWhenTold.push_back(SendMessage(b, BM_GETCHECK, 0, 0));
        }
        return std::nullopt;
    };
    for (int i = 0; i < 3; ++i) driver.Click(OnScreenAt(b, 2, 2));
    Pump();
    // The check starts at 0, so three clicks read 1, 0, 1 from inside the handler. A button that
    // told its parent first would give 0, 1, 0.
    EXPECT_EQ(checkWhenTold, (std::vector<LRESULT>{1, 0, 1}));
}

TEST_F(Button, APlainCheckBoxOnlyTellsItsParent) {
    HWND b = MakeButton(BS_CHECKBOX, "Check");
    driver.Click(OnScreenAt(b, 2, 2));
    Pump();
    // BS_CHECKBOX leaves the check to its parent, which would answer the click with BM_SETCHECK.
    // This parent does not, so the check stays 0.
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(Commands(), (std::vector<Command>{{kId, BN_CLICKED}}));
}

// The dialog manager clicks a button (a mnemonic) with a press and a release
// at its client origin.
TEST_F(Button, APressAndReleaseAtTheOriginIsAClick) {
    HWND b = MakeButton(BS_AUTOCHECKBOX, "&Password Protected");
    // lParam 0 is the point 0, 0, the first pixel inside. The real cursor was parked away from the
    // windows by the fixture, so the button has to go by the message's point and not by the
    // cursor.
    SendMessage(b, WM_LBUTTONDOWN, 0, 0);
    SendMessage(b, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(Commands(), (std::vector<Command>{{kId, BN_CLICKED}}));
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(Button, ADisabledButtonIsDeafToMouseAndSpace) {
    HWND b = MakeButton(BS_AUTOCHECKBOX, "Off");
    EnableWindow(b, FALSE);
    Pump();
    driver.Click(OnScreenAt(b, 2, 2));
    Pump();
    // The driver's click takes the normal route for input, which passes a disabled window by. A
    // sent message goes straight to the window procedure, so this half tests the control's own
    // refusal.
    SendMessage(b, WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(GetCapture(), 0);
    SendMessage(b, WM_LBUTTONUP, 0, 0);
    SendMessage(b, WM_KEYDOWN, VK_SPACE, 0);
    SendMessage(b, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(Button, AGroupBoxTakesNoClicks) {
    HWND b = MakeButton(BS_GROUPBOX, "Password Options");
    driver.Click(OnScreenAt(b, 5, 10));
    SendMessage(b, WM_LBUTTONDOWN, 0, 0);
    SendMessage(b, WM_LBUTTONUP, 0, 0);
    Pump();
    EXPECT_TRUE(Commands().empty());
    EXPECT_NE(GetFocus(), b);
}

// set is the wParam of BM_SETCHECK, and got is what BM_GETCHECK must answer afterwards.
struct CheckCase {
    DWORD type;
    WPARAM set;
    LRESULT got;
};

TEST_F(Button, OnlyCheckBoxesKeepACheck) {
    // A two-state box keeps any non-zero check as 1, so 5 reads back as 1, while a three-state box
    // keeps 2. Push buttons and group boxes ignore the message and answer 0.
    const CheckCase cases[] = {
        {BS_PUSHBUTTON, 1, 0},   {BS_DEFPUSHBUTTON, 1, 0}, {BS_GROUPBOX, 1, 0}, {BS_CHECKBOX, 1, 1},
        {BS_AUTOCHECKBOX, 1, 1}, {BS_AUTOCHECKBOX, 0, 0},  {BS_3STATE, 2, 2},   {BS_AUTOCHECKBOX, 5, 1},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " set " << c.set);
        HWND b = MakeButton(c.type);
        SendMessage(b, BM_SETCHECK, c.set, 0);
        EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.got);
        EXPECT_EQ(State(b) & 0x0003, c.got) << "the state holds the check too";
        DestroyWindow(b);
    }
}

TEST_F(Button, TheStateTellsPushedAndFocused) {
    HWND b = MakeButton(BS_PUSHBUTTON);
    EXPECT_EQ(State(b), 0);
    SendMessage(b, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(State(b), 0x0004);
    SetFocus(b);
    // The two bits are independent: 0x0004 | 0x0008 = 0x000C. Setting the pushed state by message
    // did not give the button the focus, so the check before this one saw 0x0004 alone.
    EXPECT_EQ(State(b), 0x0004 | 0x0008);
    SendMessage(b, BM_SETSTATE, FALSE, 0);
    SetFocus(parent);
    EXPECT_EQ(State(b), 0);
}

TEST_F(Button, EachKindAnswersTheDialogManagersCode) {
    struct Case {
        const char* cls;
        DWORD style;
        LRESULT code;
    };
    // A dialog uses these codes to decide which keys a control gets and which button carries the
    // default border. A group box therefore has to answer like a static text, though its class is
    // BUTTON.
    const Case cases[] = {
        {"BUTTON", BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {"BUTTON", BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {"BUTTON", BS_CHECKBOX, DLGC_BUTTON},
        {"BUTTON", BS_AUTOCHECKBOX, DLGC_BUTTON},
        {"BUTTON", BS_GROUPBOX, DLGC_STATIC},
        {"STATIC", SS_LEFT, DLGC_STATIC},
        {"STATIC", SS_ICON, DLGC_STATIC},
        {"EDIT", WS_BORDER, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
        {"EDIT", WS_BORDER | ES_PASSWORD, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cls << " style " << c.style);
        HWND h = Control(c.cls, "", c.style, kButtonRect, kId);
        ASSERT_NE(h, 0);
        EXPECT_EQ(SendMessage(h, WM_GETDLGCODE, 0, 0), c.code);
        DestroyWindow(h);
    }
}

TEST_F(Button, BmSetStyleChangesOnlyTheTypeAndKeepsTheOtherStyles) {
    HWND b = MakeButton(BS_PUSHBUTTON, "OK", WS_TABSTOP | WS_GROUP);
    SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    DWORD style = static_cast<DWORD>(GetWindowLong(b, GWL_STYLE));
    // The type lives in the low four bits of the style. Writing the whole style word from wParam
    // would lose the tab stop, the group mark and even WS_VISIBLE.
    EXPECT_EQ(style & 0x0F, BS_DEFPUSHBUTTON);
    EXPECT_EQ(style & (WS_TABSTOP | WS_GROUP | WS_CHILD | WS_VISIBLE), WS_TABSTOP | WS_GROUP | WS_CHILD | WS_VISIBLE);
    // The dialog code must follow the new type, so it cannot be something remembered from
    // creation.
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(Button, FontsAreKeptAndAnswered) {
    HWND b = MakeButton(BS_PUSHBUTTON);
    EXPECT_EQ(SendMessage(b, WM_GETFONT, 0, 0), 0) << "none until one is given: the system font";
    // A stock font belongs to the system, so the test has nothing to delete at the end.
    HFONT font = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    SendMessage(b, WM_SETFONT, font, TRUE);
    EXPECT_EQ(static_cast<HFONT>(SendMessage(b, WM_GETFONT, 0, 0)), font);
}

}  // namespace
}  // namespace controls_test
