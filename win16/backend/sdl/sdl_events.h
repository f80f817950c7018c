// SDL's input events as the platform's input.
#pragma once

#include <SDL.h>

#include <optional>

#include "win16/input.h"

namespace win16::native {

// Keys, typed text, pointer motion and buttons. `windowOffset` is the
// screen position of the event window's (0, 0); `mod` the modifier state
// for pointer buttons. Anything else (and keys or text that leave nothing
// to report) gives nothing.
std::optional<InputEvent> ToInput(const SDL_Event& event, IPoint windowOffset, uint16_t mod);

// The window an input event belongs to (0 for none).
Uint32 WindowOf(const SDL_Event& event);

}  // namespace win16::native
