/*
 * Builds frames, bevels and button faces from solid rectangles in system colours. Band drops empty
 * strips and passes the rest to FillSysColor, while the frame and bevel loops step inwards a pixel
 * at a time with Inset. Nothing is kept between calls, so the order of fills inside a function
 * decides what shows, later ones covering earlier ones.
 */
#include "win16/user/look/painter.h"

#include "win16/user/painting.h"

namespace win16::user {
namespace {

// Right and bottom are exclusive. A strip without width or height is dropped, such as the sides of
// a frame one pixel high.
void Band(HDC hdc, int left, int top, int right, int bottom, int colour) {
    if (right > left && bottom > top) FillSysColor(hdc, RECT{SHORT(left), SHORT(top), SHORT(right), SHORT(bottom)}, colour);
}

RECT Inset(const RECT& r, int by) {
    return RECT{SHORT(r.left + by), SHORT(r.top + by), SHORT(r.right - by), SHORT(r.bottom - by)};
}

}  // namespace

// Windows takes a system colour index plus one as a brush handle; the added one keeps index 0 from
// being a null handle.
void FillSysColor(HDC hdc, const RECT& r, int colour) { FillWithBrush(hdc, r, static_cast<HBRUSH>(colour + 1)); }

void FrameSysColor(HDC hdc, const RECT& r, int colour, int thickness) {
    // For a 10 by 10 rectangle at 0,0 the first ring fills rows 0 and 9 in full, then columns 0
    // and 9 for rows 1 to 8 only, so corners are not filled twice.
    for (int i = 0; i < thickness; ++i) {
        RECT f = Inset(r, i);
        Band(hdc, f.left, f.top, f.right, f.top + 1, colour);
        Band(hdc, f.left, f.bottom - 1, f.right, f.bottom, colour);
        Band(hdc, f.left, f.top + 1, f.left + 1, f.bottom - 1, colour);
        Band(hdc, f.right - 1, f.top + 1, f.right, f.bottom - 1, colour);
    }
}

void DrawRaisedBevel(HDC hdc, const RECT& r, int width) {
    for (int i = 0; i < width; ++i) {
        RECT b = Inset(r, i);
        // The shadow takes the two corners where light and shade meet.
        Band(hdc, b.left, b.top, b.right - 1, b.top + 1, COLOR_BTNHIGHLIGHT);
        Band(hdc, b.left, b.top + 1, b.left + 1, b.bottom - 1, COLOR_BTNHIGHLIGHT);
        Band(hdc, b.right - 1, b.top, b.right, b.bottom, COLOR_BTNSHADOW);
        Band(hdc, b.left, b.bottom - 1, b.right - 1, b.bottom, COLOR_BTNSHADOW);
    }
}

void DrawPressedInset(HDC hdc, const RECT& r) {
    Band(hdc, r.left, r.top, r.right, r.top + 1, COLOR_BTNSHADOW);
    Band(hdc, r.left, r.top + 1, r.left + 1, r.bottom, COLOR_BTNSHADOW);
}

RECT DrawPushButtonFrame(HDC hdc, const RECT& r, PushButtonLook look) {
    // The outline without its four corner pixels: the rounded look.
    Band(hdc, r.left + 1, r.top, r.right - 1, r.top + 1, COLOR_WINDOWFRAME);
    Band(hdc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom, COLOR_WINDOWFRAME);
    Band(hdc, r.left, r.top + 1, r.left + 1, r.bottom - 1, COLOR_WINDOWFRAME);
    Band(hdc, r.right - 1, r.top + 1, r.right, r.bottom - 1, COLOR_WINDOWFRAME);
    RECT face = Inset(r, 1);
    if (look.isDefault) {
        FrameSysColor(hdc, face, COLOR_WINDOWFRAME);
        face = Inset(face, 1);
    }
    // The fill must come before the bevel or inset, which it would otherwise cover.
    FillSysColor(hdc, face, COLOR_BTNFACE);
    if (look.pressed) {
        DrawPressedInset(hdc, face);
        // Only the answered rectangle moves, after the inset is drawn. A pressed default button of
        // 60 by 20 at 0,0 has its face at 2,2,58,18 and answers 4,4,60,20.
        OffsetRect(&face, kPressedShift, kPressedShift);
    } else {
        DrawRaisedBevel(hdc, face);
    }
    return face;
}

void DrawCheckBoxSquare(HDC hdc, const RECT& box, bool checked, bool pressed) {
    RECT square{box.left, box.top, SHORT(box.left + kCheckBoxSize), SHORT(box.top + kCheckBoxSize)};
    FillSysColor(hdc, square, COLOR_WINDOW);
    FrameSysColor(hdc, square, COLOR_WINDOWFRAME, pressed ? 2 : 1);
    if (!checked) return;
    COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    // With a size of 13, i runs from 1 to 11, which keeps both diagonals off the outermost ring;
    // they meet at 6,6.
    for (int i = 1; i < kCheckBoxSize - 1; ++i) {
        SetPixel(hdc, square.left + i, square.top + i, ink);
        SetPixel(hdc, square.left + i, square.top + kCheckBoxSize - 1 - i, ink);
    }
}

void DrawGroupFrame(HDC hdc, const RECT& r) { FrameSysColor(hdc, r, COLOR_WINDOWFRAME); }

void DrawFocusDots(HDC hdc, const RECT& r) { DrawFocusRect(hdc, &r); }

}  // namespace win16::user
