// X's keys as the platform's virtual keys and PC scan codes. Pure: what the
// server's keyboard map says of a key is looked up by the caller.
#pragma once

#include <cstdint>

#include "win16/input.h"

namespace win16::native {

// The virtual key of a key whose first level (no Shift, no lock) in the
// group in force is `symbol`, an X key symbol. Keypad keys follow Num Lock.
// The digit row (by its key codes) gives the digits whatever its first level
// is (on a French layout, é, è and the others), as the platform's keyboard
// drivers number them.
uint8_t VirtualKeyForSymbol(unsigned long symbol, unsigned keycode, bool numLock);

// The PC (set 1) scan code of an X key code, 0 where there is none. The
// server's key codes are the kernel's key numbers plus 8, which for the
// keys of the main block are the set-1 codes themselves; the keys set 1
// reaches through its 0xE0 prefix get their code after it.
uint8_t ScanCodeForKeycode(unsigned keycode);

// Shift, Control and Alt in an X event's state (the state before the
// event: the platform does not take a modifier key's own state from it).
// AltGr is not Alt: what it types is text, not a system key.
Modifiers ModifiersOfState(unsigned state);

}  // namespace win16::native
