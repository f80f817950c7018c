/*
 * Turns X key symbols, key codes and state bits into virtual keys, set-1 scan codes and modifier
 * flags, from constant tables alone. X11Input::TakeKey calls the three public functions for each
 * key event that has a key code. They share no state and can be called in any order. A key that no
 * rule covers gives kVkUnknown or scan code 0, not an error.
 */
#include "win16/backend/x11/x11_key_map.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include <utility>

#include "win16/backend/native/virtual_keys.h"

namespace win16::native {
namespace {

// Searched from the top once the ranges and the keypad have failed. Several symbols may share one
// virtual key, as both Shift keys do. The symbols are those of the unshifted level, so a semicolon
// is listed and a colon is not. ISO_Level3_Shift gives VK_MENU here, though ModifiersOfState does
// not report it as Alt.
constexpr std::pair<unsigned long, uint8_t> kKeys[] = {
    {XK_BackSpace, VK_BACK},     {XK_Tab, VK_TAB},           {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},      {XK_Escape, VK_ESCAPE},     {XK_space, VK_SPACE},
    {XK_Delete, VK_DELETE},      {XK_Insert, VK_INSERT},     {XK_Home, VK_HOME},
    {XK_End, VK_END},            {XK_Prior, VK_PRIOR},       {XK_Next, VK_NEXT},
    {XK_Left, VK_LEFT},          {XK_Right, VK_RIGHT},       {XK_Up, VK_UP},
    {XK_Down, VK_DOWN},          {XK_Clear, VK_CLEAR},       {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},      {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},         {XK_Alt_R, VK_MENU},        {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},        {XK_ISO_Level3_Shift, VK_MENU}, {XK_Caps_Lock, VK_CAPITAL},
    {XK_Num_Lock, VK_NUMLOCK},   {XK_Scroll_Lock, VK_SCROLL}, {XK_Pause, VK_PAUSE},
    {XK_Break, VK_PAUSE},        {XK_Print, VK_SNAPSHOT},    {XK_Sys_Req, VK_SNAPSHOT},
    {XK_Help, VK_HELP},          {XK_KP_Enter, VK_RETURN},   {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT}, {XK_KP_Multiply, VK_MULTIPLY}, {XK_KP_Divide, VK_DIVIDE},
    {XK_semicolon, kVkOem1},     {XK_equal, kVkOemPlus},     {XK_comma, kVkOemComma},
    {XK_minus, kVkOemMinus},     {XK_period, kVkOemPeriod},  {XK_slash, kVkOem2},
    {XK_grave, kVkOem3},         {XK_bracketleft, kVkOem4},  {XK_backslash, kVkOem5},
    {XK_bracketright, kVkOem6},  {XK_apostrophe, kVkOem7},   {XK_less, kVkOem102},
    {XK_Super_L, kVkLWin},       {XK_Super_R, kVkRWin},      {XK_Menu, kVkApps},
};

// The keypad's keys by position (as virtual_keys.h numbers them), as their
// first level names them: the navigation keys on most layouts, the digits
// on some.
constexpr unsigned long kKeypadNavigation[11] = {
    XK_KP_Insert, XK_KP_End, XK_KP_Down, XK_KP_Next, XK_KP_Left, XK_KP_Begin,
    XK_KP_Right, XK_KP_Home, XK_KP_Up, XK_KP_Prior, XK_KP_Delete,
};

// Takes either level of a keypad key, so KP_7 and KP_Home both give 7. Enter and the arithmetic
// keys give -1 and are left to kKeys.
int KeypadPosition(unsigned long symbol) {
    if (symbol >= XK_KP_0 && symbol <= XK_KP_9) return static_cast<int>(symbol - XK_KP_0);
    if (symbol == XK_KP_Decimal || symbol == XK_KP_Separator) return kKeypadDecimal;
    for (int i = 0; i < 11; ++i)
        if (kKeypadNavigation[i] == symbol) return i;
    return -1;
}

// The key codes of the digit row, 1 to 9 then 0.
constexpr unsigned kFirstDigitKey = 10, kLastDigitKey = 19;

// Set-1 codes behind the 0xE0 prefix, by the kernel's key number (from 96).
constexpr std::pair<unsigned, uint8_t> kExtendedScanCodes[] = {
    {96, 0x1C},  {97, 0x1D},  {98, 0x35},  {99, 0x37},  {100, 0x38}, {102, 0x47}, {103, 0x48},
    {104, 0x49}, {105, 0x4B}, {106, 0x4D}, {107, 0x4F}, {108, 0x50}, {109, 0x51}, {110, 0x52},
    {111, 0x53}, {119, 0x45}, {125, 0x5B}, {126, 0x5C}, {127, 0x5D},
};

}  // namespace

uint8_t VirtualKeyForSymbol(unsigned long symbol, unsigned keycode, bool numLock) {
    if (symbol >= XK_a && symbol <= XK_z) return static_cast<uint8_t>('A' + (symbol - XK_a));
    if (symbol >= XK_A && symbol <= XK_Z) return static_cast<uint8_t>(symbol);
    if (symbol >= XK_0 && symbol <= XK_9) return static_cast<uint8_t>(symbol);
    // Comes after the letters, so a letter placed on this row keeps its own virtual key, and
    // before kKeys, which would otherwise claim the punctuation. On a French layout key code 13 is
    // an apostrophe: it gives '1' + 3 = '4' here, not kVkOem7. Key code 19 ends the row and gives
    // '0'.
    if (keycode >= kFirstDigitKey && keycode <= kLastDigitKey)
        return static_cast<uint8_t>(keycode == kLastDigitKey ? '0' : '1' + (keycode - kFirstDigitKey));
    if (symbol >= XK_F1 && symbol <= XK_F12) return static_cast<uint8_t>(VK_F1 + (symbol - XK_F1));
    // Num Lock matters only from here on: the symbol gives the position, and KeypadVirtualKey
    // picks the key for it.
    if (int position = KeypadPosition(symbol); position >= 0) return KeypadVirtualKey(position, numLock);
    for (const auto& [key, vk] : kKeys)
        if (key == symbol) return vk;
    return kVkUnknown;
}

uint8_t ScanCodeForKeycode(unsigned keycode) {
    // X key codes start at 8; a smaller one would wrap round in the unsigned subtraction below.
    if (keycode < 8) return 0;
    const unsigned key = keycode - 8;
    // Key code 38 is key 30, which is scan code 0x1E as it stands. Keys 84 and 85 are left out and
    // end as 0.
    if ((key >= 1 && key <= 83) || (key >= 86 && key <= 88)) return static_cast<uint8_t>(key);
    // The prefix itself is not returned, so right Control (97) gives 0x1D, the same as left
    // Control (29).
    for (const auto& [number, scan] : kExtendedScanCodes)
        if (number == key) return scan;
    return 0;
}

// Alt is taken to be Mod1, a fixed choice, whereas TakeKey uses a Num Lock mask looked up from the
// server's map. Other state bits, such as the lock keys and mouse buttons, are ignored.
Modifiers ModifiersOfState(unsigned state) {
    return {(state & ShiftMask) != 0, (state & ControlMask) != 0, (state & Mod1Mask) != 0};
}

}  // namespace win16::native
