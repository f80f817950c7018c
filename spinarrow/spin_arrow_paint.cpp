/* The face: the button-face fill, a black separator and two arrows, drawn in
 * a 15 x 15 logical space stretched over the client area. */
#include "spinarrow/spin_arrow.h"

static const POINT spinUpArrowPoints[3] = {{7, 1}, {3, 5}, {11, 5}};
static const POINT spinDownArrowPoints[3] = {{7, 13}, {3, 9}, {11, 9}};

static void FillSpinFace(HDC dc, const RECT FAR* client)
{
    HBRUSH face;

    /* Without the brush the class background shows through. */
    face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    if (!face)
        return;
    FillRect(dc, client, face);
    DeleteObject(face);
}

static void MapSpinLogicalSpace(HDC dc, const RECT FAR* client)
{
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportOrg(dc, client->left, client->top);
    SetViewportExt(dc, client->right - client->left, client->bottom - client->top);
    SetWindowOrg(dc, 0, 0);
    SetWindowExt(dc, SPIN_LOGICAL_SIZE, SPIN_LOGICAL_SIZE);
}

/* A repaint during a press keeps the half under the pointer inverted:
 * painting it plain would leave the release to invert it for good. Only the
 * repainted part is inverted again, as the paint context clips to it. */
static void KeepSpinHalfInverted(HWND control, HDC dc)
{
    RECT half;

    if (!spinTrackButton || control != spinTrackControl || spinInvertedHalf == SPIN_HALF_NONE)
        return;
    SpinHalfClientRect(control, spinInvertedHalf, &half);
    SetMapMode(dc, MM_TEXT);
    InvertRect(dc, &half);
}

void PaintSpinArrow(HWND control)
{
    PAINTSTRUCT ps;
    RECT client;
    HBRUSH arrowBrush, keptBrush;
    HPEN arrowPen, keptPen;

    BeginPaint(control, &ps);
    GetClientRect(control, &client);
    FillSpinFace(ps.hdc, &client);

    arrowBrush = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
    keptBrush = (HBRUSH)SelectObject(ps.hdc, arrowBrush);
    MapSpinLogicalSpace(ps.hdc, &client);

    /* The separator keeps the context's own pen: black whatever the
     * button-text colour. */
    MoveTo(ps.hdc, 0, SPIN_SEPARATOR_Y);
    LineTo(ps.hdc, SPIN_LOGICAL_SIZE, SPIN_SEPARATOR_Y);

    arrowPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    keptPen = (HPEN)SelectObject(ps.hdc, arrowPen);
    Polygon(ps.hdc, spinUpArrowPoints, 3);
    Polygon(ps.hdc, spinDownArrowPoints, 3);

    SelectObject(ps.hdc, keptBrush);
    SelectObject(ps.hdc, keptPen);
    DeleteObject(arrowPen);
    DeleteObject(arrowBrush);
    KeepSpinHalfInverted(control, ps.hdc);
    EndPaint(control, &ps);
}
