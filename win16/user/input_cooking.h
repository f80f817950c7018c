// Raw input into window messages, at the moment the queue reaches it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win16/user/message_queue.h"

namespace win16::user {

bool IsKeyPress(const RawInput& input);

// The messages that `input` makes; `typed` is the text that followed a key
// press. Sends what the platform sends on the way (WM_NCHITTEST,
// WM_SETCURSOR, WM_MOUSEACTIVATE, activation).
std::vector<QueuedMessage> CookInput(const RawInput& input, const std::string& typed);

std::vector<QueuedMessage> CookKey(const RawInput& input, const KeyInput& key, const std::string& typed);
std::vector<QueuedMessage> CookText(const RawInput& input, const TextInput& text);
std::vector<QueuedMessage> CookMotion(const RawInput& input);
std::vector<QueuedMessage> CookButton(const RawInput& input, const PointerButton& button);
std::vector<QueuedMessage> CookWheel(const RawInput& input, const PointerWheel& wheel);

// The virtual key that stands for a mouse button in the key state.
uint8_t ButtonKey(MouseButton button);

// The key or button that an input presses or releases.
struct KeyChange {
    uint8_t vk = 0;
    bool down = false;
};
std::optional<KeyChange> KeyChangeOf(const InputEvent& event);

// Keeps the asynchronous key state up to date as input arrives.
void NoteAsyncKeyState(const InputEvent& event);
// The shift, control and alt keys as the backend saw them with an event.
void ApplyModifiers(std::array<uint8_t, 256>& keys, const Modifiers& mods, uint8_t eventKey);

}  // namespace win16::user
