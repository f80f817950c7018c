/* An odd width gives the arrows a middle column. */
#include "spinarrow/spin_arrow.h"

// Widens an even-width control by one pixel on the right without repainting: 20 becomes 21 and
// returns 0, while 21 stays and returns 1. Corners become parent client coordinates because
// MoveWindow expects those for a child.
int MakeSpinArrowWidthOdd(HWND control)
{
    RECT r;
    int remainder;
    HWND parent;
    POINT topLeft, bottomRight;

    GetWindowRect(control, &r);
    remainder = (r.right - r.left) % 2;
    if (remainder != 0)
        return remainder;

    topLeft.x = r.left;
    topLeft.y = r.top;
    bottomRight.x = r.right + 1;
    bottomRight.y = r.bottom;
    parent = GetParent(control);
    ScreenToClient(parent, &topLeft);
    ScreenToClient(parent, &bottomRight);
    MoveWindow(control, topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y, FALSE);
    return 0;
}
