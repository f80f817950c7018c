/*
 * Exercises the EDIT control through typed keys, sent messages and the window text calls, and
 * compares its text, its selection and the notifications its parent got. Keys reach the control
 * only while it has the focus, so the typing tests call SetFocus first and, where they compare
 * notifications, clear the log at the point they count from. An accepted change is announced by
 * EN_UPDATE and then EN_CHANGE, and text that does not fit by EN_MAXTEXT. A few tests look into
 * the user state for what no message answers, such as the caret's owner and the window's stored
 * text.
 */
#include <cstring>

#include "controls_fixture.h"
#include "win16/user/user_state.h"

namespace controls_test {
namespace {

constexpr WORD kId = 107;
constexpr RECT kEditRect{20, 20, 140, 42};

class Edit : public ControlsTest {
protected:
    HWND MakeEdit(DWORD style = 0, const char* text = "") { return Control("EDIT", text, WS_BORDER | style, kEditRect, kId); }
    // The answer packs the start in the low word and the end in the high word; SelOf packs
    // expected values the same way, so the two compare directly.
    static DWORD Sel(HWND e) { return static_cast<DWORD>(SendMessage(e, EM_GETSEL, 0, 0)); }
    static DWORD SelOf(int start, int end) { return static_cast<DWORD>(MAKELONG(start, end)); }
    void Key(UINT vk, bool shift = false) {
        driver.KeyPress(static_cast<uint8_t>(vk), {.shift = shift});
        Pump();
    }
    void Type(std::string_view text) {
        driver.Type(text);
        Pump();
    }
    static void ReplaceSel(HWND e, const char* text) {
        // The message takes a segmented pointer, so the flat address is mapped first. The mapping
        // must last until SendMessage returns, because the control reads the text during the call.
        SEGPTR p = MapLS(text);
        SendMessage(e, EM_REPLACESEL, 0, static_cast<LPARAM>(p));
        UnMapLS(p);
    }
    static std::vector<Command> Repeat(std::vector<Command> once, int times) {
        std::vector<Command> out;
        for (int i = 0; i < times; ++i) out.insert(out.end(), once.begin(), once.end());
        return out;
    }
};

// What one accepted change sends, in this order.
const std::vector<Command> kChanged{{kId, EN_UPDATE}, {kId, EN_CHANGE}};

TEST_F(Edit, TypingStopsAtTheLimitAndSaysSo) {
    HWND e = MakeEdit();
    SendMessage(e, EM_LIMITTEXT, 5, 0);
    SetFocus(e);
    Log().clear();
    Type("abcdefg");
    EXPECT_EQ(TextOf(e), "abcde");
    // Five of the seven characters fit, which gives five pairs. The f and the g are refused one at
    // a time, each with its own EN_MAXTEXT and no change.
    std::vector<Command> expected = Repeat(kChanged, 5);
    expected.push_back({kId, EN_MAXTEXT});
    expected.push_back({kId, EN_MAXTEXT});
    EXPECT_EQ(Commands(), expected);
    // With a selection, typing over it stays within the limit.
    SendMessage(e, EM_SETSEL, 0, MAKELONG(1, 3));
    // The text is full, but 1 to 3 selects bc. X replaces both and leaves four characters, so Y
    // still fits as the fifth.
    Type("XY");
    EXPECT_EQ(TextOf(e), "aXYde");
}

TEST_F(Edit, ALongSetTextIsCutAtTheLimit) {
    HWND e = MakeEdit();
    SendMessage(e, EM_LIMITTEXT, 8, 0);
    Log().clear();
    SetWindowText(e, "0123456789ABC");
    EXPECT_EQ(TextOf(e), "01234567");
    EXPECT_EQ(GetWindowTextLength(e), 8);
    // The cut is reported before the change, and the text counts as one change however long it is.
    EXPECT_EQ(Commands(), (std::vector<Command>{{kId, EN_MAXTEXT}, {kId, EN_UPDATE}, {kId, EN_CHANGE}}));
}

TEST_F(Edit, TheDefaultLimitIsThirtyThousandAndZeroLiftsItToTheMost) {
    HWND e = MakeEdit();
    std::string big(30010, 'x');
    SetWindowText(e, big.c_str());
    EXPECT_EQ(GetWindowTextLength(e), 30000);
    // A limit of 0 stands for the largest one, not for an empty edit: 70000 characters are cut to
    // 0xFFFF, or 65535.
    SendMessage(e, EM_LIMITTEXT, 0, 0);
    std::string bigger(70000, 'y');
    SetWindowText(e, bigger.c_str());
    EXPECT_EQ(GetWindowTextLength(e), 0xFFFF);
}

TEST_F(Edit, SetTextTellsTheParentOfTheChangeBeforeItReturns) {
    HWND e = MakeEdit(0, "old");
    // True only while SetWindowText is running, so a notification that was put off until later
    // would be caught by the handler.
    bool inside = false;
    std::vector<std::string> seen;
    OnMessage() = [&](HWND h, UINT m, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (h == parent && m == WM_COMMAND && HIWORD(lParam) == EN_CHANGE) {
            EXPECT_TRUE(inside) << "EN_CHANGE comes while WM_SETTEXT is still running";
            // This calls back into the control while it is still handling WM_SETTEXT, so the new
            // text must be in place before the parent is told.
            seen.push_back(TextOf(e));
        }
        return std::nullopt;
    };
    inside = true;
    SetWindowText(e, "new text");
    inside = false;
    EXPECT_EQ(seen, std::vector<std::string>{"new text"}) << "the parent reads the new text";
    EXPECT_EQ(Sel(e), SelOf(0, 0)) << "the caret goes to the start";
}

TEST_F(Edit, FocusComesAndGoesWithNotificationsAndACaret) {
    HWND e = MakeEdit();
    HWND other = Control("BUTTON", "OK", BS_PUSHBUTTON, {20, 60, 80, 80}, 1);
    Log().clear();
    SetFocus(e);
    EXPECT_EQ(Commands(), (std::vector<Command>{{kId, EN_SETFOCUS}}));
    EXPECT_EQ(win16::user::State().caret.owner, e);
    SetFocus(other);
    // The log was not cleared in between, so the list holds the first notification as well.
    EXPECT_EQ(Commands(), (std::vector<Command>{{kId, EN_SETFOCUS}, {kId, EN_KILLFOCUS}}));
    EXPECT_EQ(win16::user::State().caret.owner, 0) << "the caret goes with the focus";
}

TEST_F(Edit, AWholeExchangeNotifiesInOrder) {
    HWND e = MakeEdit();
    HWND other = Control("BUTTON", "OK", BS_PUSHBUTTON, {20, 60, 80, 80}, 1);
    SendMessage(e, EM_LIMITTEXT, 3, 0);
    Log().clear();
    SetFocus(e);
    Type("ab");
    Key(VK_BACK);
    SendMessage(e, WM_SETFONT, GetStockObject(ANSI_VAR_FONT), TRUE);
    // An end of 0xFFFF selects up to the end of the text. The new font and the selection are both
    // absent from the list below because neither changes the text.
    SendMessage(e, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    // The a left by Backspace is replaced and the limit is 3, so wxy goes in and z is dropped.
    ReplaceSel(e, "wxyz");
    SetFocus(other);
    EXPECT_EQ(Commands(), (std::vector<Command>{
                              {kId, EN_SETFOCUS},
                              {kId, EN_UPDATE}, {kId, EN_CHANGE},   // a
                              {kId, EN_UPDATE}, {kId, EN_CHANGE},   // b
                              {kId, EN_UPDATE}, {kId, EN_CHANGE},   // Backspace
                              {kId, EN_MAXTEXT},                    // wxyz: only wxy fits
                              {kId, EN_UPDATE}, {kId, EN_CHANGE},
                              {kId, EN_KILLFOCUS},
                          }));
    EXPECT_EQ(TextOf(e), "wxy");
}

TEST_F(Edit, AReadOnlyEditRefusesChanges) {
    HWND e = MakeEdit(ES_READONLY, "fixed");
    SetFocus(e);
    Log().clear();
    // Moving the caret is still allowed. It goes to the end so that Backspace has a character to
    // take, and later to the start so that Delete has one.
    Key(VK_END);
    Type("more");
    Key(VK_BACK);
    Key(VK_HOME);
    Key(VK_DELETE);
    ReplaceSel(e, "x");
    EXPECT_EQ(TextOf(e), "fixed");
    EXPECT_TRUE(Commands().empty());
}

TEST_F(Edit, ADisabledEditIsDeafToTheMouse) {
    HWND e = MakeEdit(0, "text");
    EnableWindow(e, FALSE);
    // The message is sent straight to the control, past the routing that would skip a disabled
    // window, so the control itself has to ignore it.
    SendMessage(e, WM_LBUTTONDOWN, 0, MAKELONG(10, 5));
    EXPECT_NE(GetFocus(), e);
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(Edit, ANewFontGivesTheCaretItsHeight) {
    HWND e = MakeEdit(0, "text");
    SetFocus(e);
    int before = win16::user::State().caret.rect.Height();
    HFONT small = CreateFont(8, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    // The edit has the focus, so its caret is in use and must take the new height at once while
    // the edit goes on owning it.
    SendMessage(e, WM_SETFONT, small, TRUE);
    int after = win16::user::State().caret.rect.Height();
    EXPECT_EQ(win16::user::State().caret.owner, e);
    EXPECT_LT(after, before) << "a smaller font, a shorter caret";
    // The edit still uses the font, so it is destroyed before the font is deleted.
    DestroyWindow(e);
    DeleteObject(small);
}

struct KeyStep {
    UINT vk;
    bool shift;
};
// start and end are the selection after the last key; equal values mean a bare caret.
struct SelectionCase {
    const char* name;
    std::vector<KeyStep> keys;
    int start, end;
};

// The cases run one after another in the same edit, whose text is 11 characters long. Each opens
// with an unshifted Home or End, which drops the selection left by the case before, and a new case
// must do the same. With 0 to 2 selected, a plain Right goes to 2 and not to 3: it only drops the
// selection.
const SelectionCase kSelections[] = {
    {"End goes to the end", {{VK_END, false}}, 11, 11},
    {"Shift+Left extends to the left", {{VK_END, false}, {VK_LEFT, true}, {VK_LEFT, true}, {VK_LEFT, true}}, 8, 11},
    {"Shift+Home from the end selects all", {{VK_END, false}, {VK_HOME, true}}, 0, 11},
    {"Shift+End from the start selects all", {{VK_HOME, false}, {VK_END, true}}, 0, 11},
    {"Left takes the selection away at its start", {{VK_HOME, false}, {VK_RIGHT, true}, {VK_RIGHT, true}, {VK_RIGHT, true}, {VK_LEFT, false}}, 0, 0},
    {"Right takes it away at its end", {{VK_HOME, false}, {VK_RIGHT, true}, {VK_RIGHT, true}, {VK_RIGHT, false}}, 2, 2},
    {"Shift+Right then Shift+Left shrinks back", {{VK_HOME, false}, {VK_RIGHT, true}, {VK_RIGHT, true}, {VK_LEFT, true}}, 0, 1},
    {"Left stops at the start", {{VK_HOME, false}, {VK_LEFT, false}, {VK_LEFT, true}}, 0, 0},
    {"Right stops at the end", {{VK_END, false}, {VK_RIGHT, false}, {VK_RIGHT, true}}, 11, 11},
};

TEST_F(Edit, TheCaretKeysMoveAndShiftSelects) {
    HWND e = MakeEdit(0, "hello world");
    SetFocus(e);
    for (const SelectionCase& c : kSelections) {
        SCOPED_TRACE(c.name);
        for (const KeyStep& k : c.keys) Key(k.vk, k.shift);
        EXPECT_EQ(Sel(e), SelOf(c.start, c.end));
    }
}

// The selection is set first, then the keys are pressed, then the text is typed; caret is where
// the empty selection must end up.
struct EditingCase {
    const char* name;
    int selStart, selEnd;
    std::vector<UINT> keys;   // VK_BACK and VK_DELETE
    std::string typed;
    std::string result;
    int caret;
};

// Positions count from 0 and the end is exclusive. Deleting 2 to 8 from hello world keeps he and
// rld, which gives herld, and typing four characters at 6 leaves the caret at 10.
const EditingCase kEditing[] = {
    {"typing replaces the selection", 0, 5, {}, "J", "J world", 1},
    {"Backspace takes the character before the caret", 5, 5, {VK_BACK}, "", "hell world", 4},
    {"Delete takes the one after", 5, 5, {VK_DELETE}, "", "helloworld", 5},
    {"either takes a selection", 2, 8, {VK_DELETE}, "", "herld", 2},
    {"Backspace at the start does nothing", 0, 0, {VK_BACK}, "", "hello world", 0},
    {"Delete at the end does nothing", 11, 11, {VK_DELETE}, "", "hello world", 11},
    {"typing in the middle", 6, 6, {}, "big ", "hello big world", 10},
};

TEST_F(Edit, BackspaceDeleteAndTypingChangeTheText) {
    for (const EditingCase& c : kEditing) {
        SCOPED_TRACE(c.name);
        // Each case changes the text, so each gets an edit of its own.
        HWND e = MakeEdit(0, "hello world");
        SetFocus(e);
        SendMessage(e, EM_SETSEL, 0, MAKELONG(c.selStart, c.selEnd));
        for (UINT vk : c.keys) Key(vk);
        Type(c.typed);
        EXPECT_EQ(TextOf(e), c.result);
        EXPECT_EQ(Sel(e), SelOf(c.caret, c.caret));
        DestroyWindow(e);
    }
}

TEST_F(Edit, NothingChangedMeansNothingNotified) {
    HWND e = MakeEdit(0, "ab");
    SetFocus(e);
    SendMessage(e, EM_SETSEL, 0, MAKELONG(0, 0));
    // Taking the focus sends EN_SETFOCUS, which would spoil the check for an empty list.
    Log().clear();
    Key(VK_BACK);
    Key(VK_LEFT);
    // With the caret at 0 there is nothing to the left to delete, pass or select, so even the
    // shifted key has no effect to report.
    Key(VK_HOME, true);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(Edit, SetSelSelectsAllOrNothing) {
    HWND e = MakeEdit(0, "password");
    SendMessage(e, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    EXPECT_EQ(Sel(e), SelOf(0, 8)) << "the dialog manager's select-all";
    SendMessage(e, EM_SETSEL, 0, MAKELONG(0xFFFF, 0));
    // Only the two ends are compared, so the test does not say where the caret is left.
    EXPECT_EQ(LOWORD(Sel(e)), HIWORD(Sel(e))) << "-1 takes the selection away";
    SendMessage(e, EM_SETSEL, 0, MAKELONG(6, 2));
    EXPECT_EQ(Sel(e), SelOf(2, 6)) << "answered in order whichever end came first";
}

TEST_F(Edit, GetTextFitsTheBufferItIsGiven) {
    HWND e = MakeEdit(0, "abcdef");
    // Filled with letters and no terminator, so the string comparison holds only if the control
    // writes the terminating zero itself. Of the four bytes three hold text, and the answer counts
    // those three.
    char small[4] = {'z', 'z', 'z', 'z'};
    EXPECT_EQ(GetWindowText(e, small, sizeof small), 3);
    EXPECT_STREQ(small, "abc");
    // With no room even for the terminator the answer is 0, and the null pointer is not to be
    // written through.
    EXPECT_EQ(SendMessage(e, WM_GETTEXT, 0, 0), 0);
}

TEST_F(Edit, APasswordIsKeptOnlyWhereWmGetTextReadsIt) {
    HWND e = MakeEdit(ES_PASSWORD);
    SetFocus(e);
    Type("hunter2");
    EXPECT_EQ(TextOf(e), "hunter2") << "its parent reads it";
    win16::user::Window* w = win16::user::LookUpWindow(e);
    ASSERT_NE(w, nullptr);
    // Code that reads the window structure instead of asking the control must find nothing there,
    // so the edit keeps its text in storage of its own.
    EXPECT_TRUE(w->text.empty()) << "the window's generic text never holds it";
    // The edit is a child window, so its handle must not turn up among the windows handed over for
    // presenting.
    for (const auto& present : driver.Presents()) {
        for (const auto& top : present.windows) EXPECT_NE(top.hwnd, e);
    }
    // No character was set, so this is the one that ES_PASSWORD gives by default.
    EXPECT_EQ(SendMessage(e, EM_GETPASSWORDCHAR, 0, 0), '*');
    // Text given at creation is kept the same way.
    HWND made = MakeEdit(ES_PASSWORD, "given");
    EXPECT_TRUE(win16::user::LookUpWindow(made)->text.empty());
    EXPECT_EQ(TextOf(made), "given");
}

}  // namespace
}  // namespace controls_test
