// BUTTON: its state in the window's extra bytes, after the font word.
#pragma once

#include "win16/user/controls/control_support.h"
#include "windows.h"

namespace win16::user {

inline constexpr int kButtonStateOffset = kControlExtraBytes;
inline constexpr int kButtonExtraBytes = kControlExtraBytes + 2;

// The state word: what BM_GETSTATE answers in its low bits, then the
// button's own bookkeeping.
inline constexpr WORD kButtonCheckMask = 0x0003;
inline constexpr WORD kButtonPushed = 0x0004;
inline constexpr WORD kButtonFocused = 0x0008;
inline constexpr WORD kButtonStateMask = 0x000F;
inline constexpr WORD kButtonTracking = 0x0100;   // pressed by the mouse or Space, not yet released

inline constexpr UINT kButtonTypeMask = 0x000F;

WORD GetButtonState(HWND button);
void SetButtonState(HWND button, WORD state);

inline UINT ButtonType(HWND button) { return static_cast<UINT>(GetWindowLong(button, GWL_STYLE)) & kButtonTypeMask; }

// Draws the button as its type draws it.
void PaintButton(HWND button, HDC hdc);

}  // namespace win16::user
