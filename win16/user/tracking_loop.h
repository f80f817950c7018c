// The loop USER runs of its own while the system menu is open or a window
// is being moved: it keeps the keys and the pointer for itself and lets
// everything else (timers, paint, posted messages) on.
#pragma once

#include <functional>

#include "windows.h"

namespace win16::user {

// Takes messages while `going` holds, offering each to the message filter
// under `filterCode` first; `handle` answers true when the loop is done.
// WM_QUIT ends the loop and is posted again for the task's own loop.
void RunTrackingLoop(int filterCode, const std::function<bool()>& going, const std::function<bool(const MSG&)>& handle);

// The keys and the pointer, which a tracking loop keeps from the windows.
bool IsInputMessage(UINT message);

// A tracking loop for `hwnd`, which holds the capture from the start until
// the loop ends (or the window goes or loses it): `onInput` sees the keys and
// the pointer and answers true when done; every other message is dispatched.
void RunCaptureLoop(HWND hwnd, int filterCode, const std::function<bool(const MSG&)>& onInput);

}  // namespace win16::user
