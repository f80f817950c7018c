// What USER tracks of the keyboard, the pointer, focus and activation.
#pragma once

#include <array>
#include <cstdint>

#include "win16/geometry.h"
#include "windows.h"

namespace win16::user {

inline constexpr uint8_t kKeyDown = 0x80;
inline constexpr uint8_t kKeyToggled = 0x01;

struct KeyboardState {
    std::array<uint8_t, 256> sync{};    // as of the last input message retrieved
    std::array<uint8_t, 256> async{};   // as the input arrived
};

struct LastClick {
    HWND hwnd = 0;
    UINT message = 0;     // the button-down message
    DWORD time = 0;
    IPoint pos;
};

struct PointerState {
    HWND overWindow = 0;        // the window the last pointer move went to
    bool layoutChanged = false; // windows moved since: the window under the pointer may differ
    LastClick lastClick;
};

struct FocusState {
    HWND active = 0;
    HWND focus = 0;
    HWND capture = 0;
    bool displayFocused = true;
    HWND activeBeforeFocusLoss = 0;
};

inline constexpr size_t kStockCursorCount = 5;

struct CursorState {
    HCURSOR current = 0;
    int showCount = 0;         // ShowCursor: shown while >= 0
    std::array<HCURSOR, kStockCursorCount> stock{};
};

// SetCursor(NULL) or ShowCursor below zero: no pointer over the task's windows.
bool PointerHidden();

}  // namespace win16::user
