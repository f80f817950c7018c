// X's keys as the platform's: virtual keys from the first level of a key in
// the group in force (the digit row and the keypad by position), PC scan
// codes from the server's key codes, and modifiers from an event's state.
#include "win16/backend/x11/x11_key_map.h"

#include <gtest/gtest.h>

#include "win16/backend/native/virtual_keys.h"
#include "windows.h"
// After the test framework and windows.h: X's names for keys and masks.
#include <X11/X.h>
#include <X11/XF86keysym.h>
#include <X11/keysym.h>

using namespace win16::native;

namespace {

// The key codes of a pc105 keyboard as an evdev server numbers them.
constexpr unsigned kKeyA = 38, kKey1 = 10, kKey2 = 11, kKey0 = 19, kKeyQ = 24, kKeyKp7 = 79, kKeyKpDot = 91;

struct KeyCase {
    const char* what;
    unsigned long symbol;
    unsigned keycode;
    bool numLock;
    uint8_t vk;
};
void PrintTo(const KeyCase& k, std::ostream* os) { *os << k.what; }

class XVirtualKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(XVirtualKey, Maps) {
    const KeyCase& k = GetParam();
    EXPECT_EQ(int(VirtualKeyForSymbol(k.symbol, k.keycode, k.numLock)), int(k.vk));
}

const KeyCase kKeys[] = {
    {"a letter", XK_a, kKeyA, false, 'A'},
    {"a letter a layout gives upper-case", XK_Q, kKeyQ, false, 'Q'},
    {"the letter of its layout, not of its place (AZERTY's a)", XK_a, kKeyQ, false, 'A'},
    {"a digit", XK_1, kKey1, false, '1'},
    {"the digit row whatever its first level (AZERTY's é)", XK_eacute, kKey2, false, '2'},
    {"the digit row's last key is 0", XK_agrave, kKey0, false, '0'},
    {"an accented letter elsewhere has no key of its own", XK_eacute, 47, false, kVkUnknown},
    {"F1", XK_F1, 67, false, VK_F1},
    {"F12", XK_F12, 96, false, VK_F12},
    {"Return", XK_Return, 36, false, VK_RETURN},
    {"Escape", XK_Escape, 9, false, VK_ESCAPE},
    {"Shift+Tab is Tab", XK_ISO_Left_Tab, 23, false, VK_TAB},
    {"left arrow", XK_Left, 113, false, VK_LEFT},
    {"Page Down", XK_Next, 117, false, VK_NEXT},
    {"right Control", XK_Control_R, 105, false, VK_CONTROL},
    {"AltGr is Alt's key", XK_ISO_Level3_Shift, 108, false, VK_MENU},
    {"Caps Lock", XK_Caps_Lock, 66, false, VK_CAPITAL},
    {"keypad 7 with Num Lock", XK_KP_Home, kKeyKp7, true, VK_NUMPAD0 + 7},
    {"keypad 7 without", XK_KP_Home, kKeyKp7, false, VK_HOME},
    {"keypad 5 without", XK_KP_Begin, 84, false, VK_CLEAR},
    {"keypad decimal with Num Lock", XK_KP_Delete, kKeyKpDot, true, VK_DECIMAL},
    {"keypad decimal without", XK_KP_Delete, kKeyKpDot, false, VK_DELETE},
    {"a keypad digit as the first level", XK_KP_3, 89, true, VK_NUMPAD0 + 3},
    {"keypad Enter", XK_KP_Enter, 104, false, VK_RETURN},
    {"keypad plus", XK_KP_Add, 86, false, VK_ADD},
    {"semicolon", XK_semicolon, 47, false, kVkOem1},
    {"the key left of Z on pc105", XK_less, 94, false, kVkOem102},
    {"the Windows key", XK_Super_L, 133, false, kVkLWin},
    {"a dead key", XK_dead_acute, 8, false, kVkUnknown},
    {"a media key", XF86XK_AudioPlay, 172, false, kVkUnknown},
};

INSTANTIATE_TEST_SUITE_P(Keys, XVirtualKey, ::testing::ValuesIn(kKeys));

TEST(XScanCode, FollowsThePcKeyboard) {
    const std::pair<unsigned, uint8_t> cases[] = {
        {9, 0x01},    // Escape
        {10, 0x02},   // 1
        {19, 0x0B},   // 0
        {24, 0x10},   // Q
        {38, 0x1E},   // A
        {52, 0x2C},   // Z
        {36, 0x1C},   // Return
        {65, 0x39},   // space
        {67, 0x3B},   // F1
        {95, 0x57},   // F11
        {96, 0x58},   // F12
        {94, 0x56},   // the key left of Z
        {50, 0x2A},   // left Shift
        {62, 0x36},   // right Shift
        {113, 0x4B},  // left arrow, behind the prefix
        {111, 0x48},  // up arrow
        {105, 0x1D},  // right Control
        {108, 0x38},  // right Alt
        {104, 0x1C},  // keypad Enter
        {119, 0x53},  // Delete
        {133, 0x5B},  // left Windows key
        {172, 0},     // a media key: none
        {8, 0},       // below the kernel's first key
        {3, 0},
    };
    for (const auto& [keycode, scan] : cases) EXPECT_EQ(int(ScanCodeForKeycode(keycode)), int(scan)) << keycode;
}

TEST(XModifiers, AreShiftControlAndAltButNotAltGr) {
    win16::Modifiers none = ModifiersOfState(0);
    EXPECT_FALSE(none.shift || none.control || none.alt);
    win16::Modifiers all = ModifiersOfState(ShiftMask | ControlMask | Mod1Mask);
    EXPECT_TRUE(all.shift && all.control && all.alt);
    win16::Modifiers locks = ModifiersOfState(LockMask | Mod2Mask | Button1Mask);
    EXPECT_FALSE(locks.shift || locks.control || locks.alt) << "Caps Lock, Num Lock and a button are none of them";
    EXPECT_FALSE(ModifiersOfState(Mod5Mask).alt) << "AltGr (Mod5) types text, it is no Alt";
}

}  // namespace
