// The end of a capture that its holder did not ask for.
#pragma once

#include "windows.h"

namespace win16::user {

// When `hwnd` or a window inside it holds the capture, the holder gets
// WM_CANCELMODE while it still holds it, and then no longer holds it.
void CancelCaptureWithin(HWND hwnd);

}  // namespace win16::user
