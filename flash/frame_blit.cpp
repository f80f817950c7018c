/* What the three frame procedures share: the frame's size, the two drawing
 * contexts of one step, and the blits of one frame. */
#include "flash/flash.h"

POINT flashPositions[POSITION_COUNT];

BOOL GetFrameSize(HBITMAP frame, SHORT FAR* width, SHORT FAR* height)
{
    BITMAP bm;

    if (!GetObject(frame, BITMAP_RECORD_BYTES, &bm)) {
        *width = 0;
        *height = 0;
        return FALSE;
    }
    *width = bm.bmWidth;
    *height = bm.bmHeight;
    return TRUE;
}

void OpenFrameContexts(HWND window, HDC FAR* dc, HDC FAR* mem)
{
    *dc = GetDC(window);
    *mem = CreateCompatibleDC(*dc);
}

void CloseFrameContexts(HWND window, HDC dc, HDC mem)
{
    DeleteDC(mem);
    ReleaseDC(window, dc);
}

BOOL BlitFrameAtPositions(HDC dc, HDC mem, HBITMAP frame, SHORT width, SHORT height, int count)
{
    HGDIOBJ previous;
    int i;

    previous = SelectObject(mem, frame);
    if (!previous)
        return FALSE;
    /* Later blits cover earlier ones, black corners included. */
    for (i = 0; i < count; i++)
        BitBlt(dc, flashPositions[i].x, flashPositions[i].y, width, height, mem, 0, 0, SRCCOPY);
    SelectObject(mem, previous);
    return TRUE;
}

void PaintEraseStrips(HDC dc, SHORT ox, SHORT oy, SHORT nx, SHORT ny, SHORT width, SHORT height)
{
    RECT first;
    RECT second;
    HBRUSH black;

    EraseStripRects(ox, oy, nx, ny, width, height, &first, &second);
    black = (HBRUSH)GetStockObject(BLACK_BRUSH);
    FillRect(dc, &first, black);
    FillRect(dc, &second, black);
}
