// SDL keys as the platform's virtual keys and PC scan codes.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "win16/backend/native/virtual_keys.h"
#include "win16/input.h"

namespace win16::native {

// The virtual key of a key symbol; keypad keys follow Num Lock as `mod`
// reports it.
uint8_t VirtualKeyFor(SDL_Keycode sym, uint16_t mod);

// The PC (set 1) scan code of a key position, 0 where there is none.
uint8_t ScanCodeFor(SDL_Scancode code);

Modifiers ModifiersOf(uint16_t mod);

KeyInput ToKeyInput(const SDL_KeyboardEvent& key);

}  // namespace win16::native
