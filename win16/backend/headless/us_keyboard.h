// A US keyboard as the driver types on it: scan codes of the keys, and the
// key (with or without Shift) that types a character.
#pragma once

#include <cstdint>
#include <optional>

namespace win16::headless {

uint8_t ScanCodeOf(uint8_t vk);

struct KeyStroke {
    uint8_t vk = 0;
    bool shift = false;
};
// No key types characters outside the layout (accented letters); they come
// as text alone.
std::optional<KeyStroke> KeyForChar(char c);

}  // namespace win16::headless
