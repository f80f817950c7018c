/* The two halves of the tracking control, in screen coordinates: split at
 * the middle row, which belongs to neither. */
#include "spinarrow/spin_arrow.h"

RECT spinUpperRect;
RECT spinLowerRect;
int spinInvertedHalf = SPIN_HALF_NONE;

void ComputeSpinHalves(HWND control)
{
    RECT window;
    SHORT mid;

    GetWindowRect(control, &window);
    /* Truncated toward zero, as 16-bit division does: -3 for -11 and 4. */
    mid = (SHORT)((window.top + window.bottom) / 2);
    CopyRect(&spinUpperRect, &window);
    CopyRect(&spinLowerRect, &window);
    spinUpperRect.bottom = mid;
    spinLowerRect.top = mid + 1;
}

/* Where the message being handled was made; never its lParam, so that a
 * repeat tests the pointer as it stood when the timer message was taken. */
int SpinArrowHitTest(void)
{
    DWORD position = GetMessagePos();
    POINT pt;

    pt.x = (SHORT)LOWORD(position);
    pt.y = (SHORT)HIWORD(position);
    if (PtInRect(&spinUpperRect, pt))
        return SPIN_HALF_UPPER;
    if (PtInRect(&spinLowerRect, pt))
        return SPIN_HALF_LOWER;
    return SPIN_HALF_NONE;
}

/* The halves are kept in screen coordinates; drawing wants client ones. */
void SpinHalfClientRect(HWND control, int half, RECT FAR* r)
{
    const RECT FAR* screen = half == SPIN_HALF_UPPER ? &spinUpperRect : &spinLowerRect;
    POINT topLeft, bottomRight;

    topLeft.x = screen->left;
    topLeft.y = screen->top;
    bottomRight.x = screen->right;
    bottomRight.y = screen->bottom;
    ScreenToClient(control, &topLeft);
    ScreenToClient(control, &bottomRight);
    SetRect(r, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

/* Inverting a half twice restores it; the caller keeps spinInvertedHalf. */
void InvertSpinArrowHalf(HWND control, int half)
{
    RECT r;
    HDC dc;

    SpinHalfClientRect(control, half, &r);
    dc = GetDC(control);
    InvertRect(dc, &r);
    ReleaseDC(control, dc);
    ValidateRect(control, &r);
}

/* The inversion follows the pointer: the half shown inverted is restored
 * and the one under the pointer inverted, in that order. */
void ShowSpinHalfInverted(HWND control, int half)
{
    if (half == spinInvertedHalf)
        return;
    if (spinInvertedHalf != SPIN_HALF_NONE)
        InvertSpinArrowHalf(control, spinInvertedHalf);
    if (half != SPIN_HALF_NONE)
        InvertSpinArrowHalf(control, half);
    spinInvertedHalf = half;
}
