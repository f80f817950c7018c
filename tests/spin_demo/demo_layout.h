// Where the demo's controls lie within its dialog window, in pixels, for the
// tests that drive it by the pointer (headless and on a real X server). The
// headless tests check these against the windows themselves.
#pragma once

namespace spin_demo_test {

// The dialog at dialog units (60, 50): 6 x 13 pixels a base unit, so 1.5
// pixels an x unit and 1.625 a y unit, rounded to the nearest pixel.
inline constexpr int kDialogLeft = 90, kDialogTop = 81;
// 160 x 62 units of client area, with the frame and the caption.
inline constexpr int kDialogWidth = 240 + 2 * 4, kDialogHeight = 101 + 2 * 4 + 19;
// The modal frame (4 pixels a side) and the caption (19 below it).
inline constexpr int kClientLeft = 4, kClientTop = 4 + 19;
// The arrows at (66, 8) units, 10 x 13 units; OK at (110, 7), 40 x 14.
inline constexpr int kSpinLeft = kClientLeft + 99, kSpinTop = kClientTop + 13;
inline constexpr int kSpinWidth = 15, kSpinHeight = 21;
inline constexpr int kOkLeft = kClientLeft + 165, kOkTop = kClientTop + 11;
inline constexpr int kOkWidth = 60, kOkHeight = 23;

// Points within the dialog window on each half of the arrows and on OK.
inline constexpr int kSpinX = kSpinLeft + kSpinWidth / 2;
inline constexpr int kUpperY = kSpinTop + 3;
inline constexpr int kLowerY = kSpinTop + kSpinHeight - 4;
inline constexpr int kOkX = kOkLeft + kOkWidth / 2, kOkY = kOkTop + kOkHeight / 2;

}  // namespace spin_demo_test
