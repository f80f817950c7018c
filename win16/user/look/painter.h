// The one painter of the 3D look: bevels, the push-button frame with its
// default border, the check-box square, the group-box frame and the dotted
// focus rectangle, all in the system colours. Every control paints through
// it, and so may the caption and frame code.
#pragma once

#include "windows.h"

namespace win16::user {

inline constexpr int kBevelWidth = 2;
inline constexpr int kCheckBoxSize = 13;
// How far a pressed push button's caption moves right and down.
inline constexpr int kPressedShift = 2;

void FillSysColor(HDC hdc, const RECT& r, int colour);
// A frame `thickness` pixels wide inside `r`.
void FrameSysColor(HDC hdc, const RECT& r, int colour, int thickness = 1);

// Highlight on the top and left, shadow on the bottom and right, `width`
// pixels each, inside `r`; the inside is left as it is.
void DrawRaisedBevel(HDC hdc, const RECT& r, int width = kBevelWidth);
// The pressed look: a one-pixel shadow on the top and left inside `r`.
void DrawPressedInset(HDC hdc, const RECT& r);

struct PushButtonLook {
    bool isDefault = false;   // the thick border of the default button
    bool pressed = false;
};
// The outline with its corners left out (they keep what is under them), the
// default border, the face and its bevel or pressed inset. Answers the face
// where the caption goes, already moved when pressed.
RECT DrawPushButtonFrame(HDC hdc, const RECT& r, PushButtonLook look);

// The square of a check box (kCheckBoxSize wide) at `box`'s top-left: a
// white square in the frame colour, its frame doubled while pressed, and
// the cross of a checked box.
void DrawCheckBoxSquare(HDC hdc, const RECT& box, bool checked, bool pressed);

// A group box's one-line frame.
void DrawGroupFrame(HDC hdc, const RECT& r);

// The dotted focus rectangle; drawing it again takes it away.
void DrawFocusDots(HDC hdc, const RECT& r);

}  // namespace win16::user
