// The platform's virtual keys that windows.h leaves unnamed, and the
// keypad's, shared by the maps of SDL's keys and of X's.
#pragma once

#include <cstdint>

#include "windows.h"

namespace win16::native {

// A key with no virtual key of its own still reaches the task as this, so
// that every key press counts (a saver ends on any key).
inline constexpr uint8_t kVkUnknown = 0xFF;

// Punctuation keys of a US layout, by the platform's OEM key numbers, and
// the Windows and menu keys.
inline constexpr uint8_t kVkOem1 = 0xBA, kVkOemPlus = 0xBB, kVkOemComma = 0xBC, kVkOemMinus = 0xBD,
                         kVkOemPeriod = 0xBE, kVkOem2 = 0xBF, kVkOem3 = 0xC0, kVkOem4 = 0xDB, kVkOem5 = 0xDC,
                         kVkOem6 = 0xDD, kVkOem7 = 0xDE, kVkOem102 = 0xE2, kVkLWin = 0x5B, kVkRWin = 0x5C,
                         kVkApps = 0x5D;

// The keypad's digit keys 0 to 9, then its decimal key: numbers with Num
// Lock, else the navigation keys printed under them.
struct KeypadKey {
    uint8_t withNumLock;
    uint8_t without;
};
inline constexpr KeypadKey kKeypad[11] = {
    {VK_NUMPAD0 + 0, VK_INSERT}, {VK_NUMPAD0 + 1, VK_END},   {VK_NUMPAD0 + 2, VK_DOWN}, {VK_NUMPAD0 + 3, VK_NEXT},
    {VK_NUMPAD0 + 4, VK_LEFT},   {VK_NUMPAD0 + 5, VK_CLEAR}, {VK_NUMPAD0 + 6, VK_RIGHT}, {VK_NUMPAD0 + 7, VK_HOME},
    {VK_NUMPAD0 + 8, VK_UP},     {VK_NUMPAD0 + 9, VK_PRIOR}, {VK_DECIMAL, VK_DELETE},
};
inline constexpr int kKeypadDecimal = 10;

inline uint8_t KeypadVirtualKey(int position, bool numLock) {
    return numLock ? kKeypad[position].withNumLock : kKeypad[position].without;
}

}  // namespace win16::native
