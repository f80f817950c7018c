/*
 * Feeds keys and text through the driver and checks the messages, characters, key states and
 * system commands that come of them. Input waits until Pump retrieves and dispatches it; on the
 * way TranslateMessage turns the text that came with a key into characters. System keys that reach
 * the default handling become WM_SYSCOMMAND, which in turn can close a window or switch to
 * another. The fixture makes one focused window and empties the log, so a test sees just its own
 * input.
 */
#include "user_fixture.h"

namespace user_test {
namespace {

using win16::KeyInput;
using win16::Modifiers;
using win16::TextInput;

// These three are the top bits of a key message's lParam: Alt held, key down before this message,
// and key being released.
constexpr DWORD kAltBit = 1u << 29;
constexpr DWORD kWasDownBit = 1u << 30;
constexpr DWORD kReleaseBit = 1u << 31;

class Keyboard : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        hwnd = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
        ASSERT_EQ(GetFocus(), hwnd);
        Pump();
        Log().clear();
    }
    std::vector<Seen> Keys() { return Messages({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}); }
    // The characters are joined in order of arrival, one byte each, so a whole typed sequence can
    // be compared as a string.
    std::string Chars(UINT message = WM_CHAR) {
        std::string out;
        for (const Seen& s : Messages({message})) out.push_back(static_cast<char>(s.wParam));
        return out;
    }
    HWND hwnd = 0;
};

TEST_F(Keyboard, KeyMessagesCarryRepeatScanCodeAndTransitionBits) {
    driver.KeyDown('A');
    driver.KeyDown('A');   // held: the keyboard repeats
    driver.KeyUp('A');
    Pump();
    auto keys = Keys();
    ASSERT_EQ(keys.size(), 3u);
    // The scan code sits in bits 16 to 23 of lParam, above the repeat count in the low word.
    constexpr DWORD kScanA = 0x1E << 16;
    EXPECT_EQ(keys[0].message, WM_KEYDOWN);
    EXPECT_EQ(keys[0].wParam, 'A');
    EXPECT_EQ(static_cast<DWORD>(keys[0].lParam), 1u | kScanA);
    // A second press without a release between them sets the was-down bit: 1 | 0x1E0000 |
    // 0x40000000 = 0x401E0001.
    EXPECT_EQ(static_cast<DWORD>(keys[1].lParam), 1u | kScanA | kWasDownBit);
    EXPECT_EQ(keys[2].message, WM_KEYUP);
    EXPECT_EQ(static_cast<DWORD>(keys[2].lParam), 1u | kScanA | kWasDownBit | kReleaseBit);
    EXPECT_EQ(keys[0].hwnd, hwnd);
}

TEST_F(Keyboard, AltAndF10MakeSystemKeysButAltWithCtrlDoesNot) {
    struct Case {
        uint8_t vk;
        Modifiers mods;
        UINT down;
        UINT up;
        bool altBit;
    };
    // The Alt bit and the kind of message are independent: F10 is a system key without the bit,
    // and Ctrl+Alt+X is an ordinary key that has it.
    for (Case c : {Case{'X', {.alt = true}, WM_SYSKEYDOWN, WM_SYSKEYUP, true},
                   Case{VK_F10, {}, WM_SYSKEYDOWN, WM_SYSKEYUP, false},
                   Case{'X', {.control = true, .alt = true}, WM_KEYDOWN, WM_KEYUP, true},
                   Case{VK_F1, {.shift = true}, WM_KEYDOWN, WM_KEYUP, false}}) {
        SCOPED_TRACE(c.vk);
        Log().clear();
        driver.KeyDown(c.vk, c.mods);
        driver.KeyUp(c.vk, c.mods);
        Pump();
        auto keys = Keys();
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].message, c.down);
        EXPECT_EQ(keys[1].message, c.up);
        EXPECT_EQ((static_cast<DWORD>(keys[0].lParam) & kAltBit) != 0, c.altBit);
    }
}

TEST_F(Keyboard, WithoutAFocusTheActiveWindowGetsSystemKeys) {
    // The window stays active without the focus, so it still gets the key, but as a system key
    // although Alt is up.
    SetFocus(0);
    driver.KeyDown('A');
    Pump();
    auto keys = Keys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].hwnd, hwnd);
    EXPECT_EQ(keys[0].message, WM_SYSKEYDOWN);
    // Hiding the last visible window leaves nothing active, and then a key has no receiver and is
    // dropped.
    ShowWindow(hwnd, SW_HIDE);
    ASSERT_EQ(GetActiveWindow(), 0);
    Log().clear();
    driver.KeyDown('B');
    Pump();
    EXPECT_TRUE(Keys().empty()) << "no window to take it";
}

TEST_F(Keyboard, TranslateMessageTypesTheTextThatCameWithTheKey) {
    driver.Post(KeyInput{'E', true, false, 0x12, {}});
    // The text directly follows its key, and that order ties the two together.
    driver.Post(TextInput{"\xE9"});   // é, as the backend converted it
    driver.KeyUp('E');
    driver.KeyPress(VK_RETURN);
    driver.KeyPress(VK_F5);
    driver.KeyPress('Q', {.alt = true});
    Pump();
    // Return types a carriage return, F5 types nothing, and the Alt key's character goes to
    // WM_SYSCHAR instead.
    EXPECT_EQ(Chars(), "\xE9\r");
    EXPECT_EQ(Chars(WM_SYSCHAR), "q");
    std::vector<UINT> order;
    for (const Seen& s : Messages({WM_KEYDOWN, WM_KEYUP, WM_CHAR})) order.push_back(s.message);
    // The first three messages belong to the E. The later keys are in the list too and are cut off
    // here.
    EXPECT_EQ(std::vector<UINT>(order.begin(), order.begin() + 3), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}))
        << "the character comes before the release";
    auto chars = Messages({WM_CHAR});
    EXPECT_EQ(static_cast<DWORD>(chars[0].lParam) & 0x00FF0000u, 0x12u << 16) << "the key's lParam";
}

TEST_F(Keyboard, AKeyPressTypesOnceAndMadeUpKeyMessagesTypeNothing) {
    driver.Post(KeyInput{'A', true, false, 0x1E, {}});
    driver.Post(TextInput{"a"});
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    // The first call uses up the text that came with the key, so the second finds none and answers
    // FALSE.
    EXPECT_TRUE(TranslateMessage(&m));
    EXPECT_FALSE(TranslateMessage(&m));
    // This message did not come from the keyboard input, so no text belongs to it.
    MSG made{hwnd, WM_KEYDOWN, 'B', 1, 0, {0, 0}};
    EXPECT_FALSE(TranslateMessage(&made));
    Pump();
    EXPECT_EQ(Chars(), "a");
}

TEST_F(Keyboard, TextWithoutAKeyArrivesAsCharacters) {
    driver.Post(TextInput{"ok"});
    Pump();
    EXPECT_EQ(Chars(), "ok");
}

TEST_F(Keyboard, KeyStateFollowsTheMessagesRetrievedAndAsyncStateTheInput) {
    driver.KeyDown(VK_SHIFT, {.shift = true});
    // The high bit means down, and in a signed 16-bit result that makes the value negative.
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0) << "as it arrived";
    EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "not retrieved yet";
    Pump();
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
    driver.KeyUp(VK_SHIFT);
    Pump();
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);

    // Bit 0 is the toggle state. It flips with a full press of Caps Lock and stays after the
    // release.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    driver.KeyPress(VK_CAPITAL);
    Pump();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1) << "toggled on";
    driver.KeyPress(VK_CAPITAL);
    Pump();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    // Key codes outside 0 to 255 read as up and not toggled.
    EXPECT_EQ(GetKeyState(-1), 0);
    EXPECT_EQ(GetKeyState(256), 0);
}

TEST_F(Keyboard, SystemKeyCombinationsBecomeSystemCommandsOfTheTopLevelWindow) {
    HWND child = Make(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, hwnd);
    // The child gets the key messages, yet the commands below are expected at its top-level
    // window.
    SetFocus(child);
    std::vector<std::pair<HWND, WPARAM>> commands;
    OnMessage() = [&](HWND h, UINT m, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_SYSCOMMAND) return std::nullopt;
        commands.emplace_back(h, wParam);
        // Answering the command here keeps it from being carried out. Otherwise the first case,
        // Alt+F4, would destroy the window the later cases need.
        return 0;
    };
    struct Case {
        uint8_t vk;
        Modifiers mods;
        WPARAM command;
    };
    for (Case c : {Case{VK_F4, {.alt = true}, SC_CLOSE}, Case{VK_ESCAPE, {.alt = true}, SC_NEXTWINDOW},
                   Case{VK_ESCAPE, {.shift = true, .alt = true}, SC_PREVWINDOW},
                   Case{VK_ESCAPE, {.control = true}, SC_TASKLIST}, Case{VK_SPACE, {.alt = true}, SC_KEYMENU}}) {
        SCOPED_TRACE(c.command);
        commands.clear();
        driver.KeyDown(c.vk, c.mods);
        Pump();
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].first, hwnd);
        EXPECT_EQ(commands[0].second, c.command);
        driver.KeyUp(c.vk, c.mods);
        Pump();
    }
    commands.clear();
    // Both keys are pressed alone, which shows that the modifiers make the command and not the
    // key.
    driver.KeyPress(VK_F4);
    driver.KeyPress(VK_ESCAPE);
    Pump();
    EXPECT_TRUE(commands.empty()) << "without the modifiers nothing happens";
}

TEST_F(Keyboard, AltF4ClosesTheWindowByDefault) {
    driver.KeyDown(VK_F4, {.alt = true});
    Pump();
    EXPECT_FALSE(IsWindow(hwnd));
    // Each message leads to the next: the default handling turns the key into a command, the
    // command into WM_CLOSE and that into the destruction.
    EXPECT_EQ(MessagesTo(hwnd, {WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
              (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
}

TEST_F(Keyboard, AltEscSendsTheWindowBackAndActivatesTheNext) {
    HWND second = Make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    ASSERT_EQ(GetActiveWindow(), second);
    driver.KeyPress(VK_ESCAPE, {.alt = true});
    Pump();
    EXPECT_EQ(GetActiveWindow(), hwnd);
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), hwnd);
    // Going to the back means behind every other window, which with two windows is directly after
    // hwnd.
    EXPECT_EQ(GetWindow(hwnd, GW_HWNDNEXT), second);
    driver.KeyPress(VK_ESCAPE, {.shift = true, .alt = true});
    Pump();
    EXPECT_EQ(GetActiveWindow(), second) << "back again";
}

}  // namespace
}  // namespace user_test
