/* Phase 1: frame 2 over positions 1 and 2; position 3 keeps frame 1. */
#include "flash/flash.h"

void DrawFlareFrame(HWND window)
{
    SHORT width;
    SHORT height;
    HDC dc;
    HDC mem;

    GetFrameSize(frameBitmaps[1], &width, &height);

    OpenFrameContexts(window, &dc, &mem);
    /* Position 1 has not moved: both strips are empty. */
    if (BlitFrameAtPositions(dc, mem, frameBitmaps[1], width, height, 2))
        PaintEraseStrips(dc, flashPositions[0].x, flashPositions[0].y, flashPositions[0].x,
                         flashPositions[0].y, width, height);
    CloseFrameContexts(window, dc, mem);
}
