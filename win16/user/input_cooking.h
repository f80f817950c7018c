// Raw input into window messages, at the moment the queue reaches it.
#pragma once

#include <array>
#include <cstdint>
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

// Keeps the asynchronous key state up to date as input arrives.
void NoteAsyncKeyState(const InputEvent& event);
// The shift, control and alt keys as the backend saw them with an event.
void ApplyModifiers(std::array<uint8_t, 256>& keys, const Modifiers& mods, uint8_t eventKey);

}  // namespace win16::user
