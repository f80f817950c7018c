// The caret: one per task, owned by one window, drawn by inverting its
// rectangle so that drawing it twice takes it away, and blinking on a timer
// of its owner that the task's accounting does not count.
#pragma once

#include "win16/geometry.h"
#include "win16/user/timers.h"
#include "windows.h"

namespace win16::user {

// The blink period, the platform's default.
inline constexpr UINT kCaretBlinkMs = 530;
// The owner's timer that blinks the caret; no control uses it for anything else.
inline constexpr UINT kCaretBlinkTimerId = 0xFFF0;

struct CaretState {
    HWND owner = 0;
    IRect rect;           // in the owner's client coordinates
    int hideCount = 0;    // shown while 0
    bool drawn = false;   // the inverted rectangle is on the screen now
};

bool IsCaretBlinkTimer(const Timer& t);
// The task's caret is this live window's.
bool OwnsCaret(HWND hwnd);

}  // namespace win16::user
