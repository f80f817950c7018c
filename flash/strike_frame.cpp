/* Phase 0: three new places, frame 1 at each. */
#include "flash/flash.h"

void DrawStrikeFrame(HWND window)
{
    RECT client;
    SHORT width;
    SHORT height;
    SHORT ox;
    SHORT oy;
    SHORT xLimit;
    SHORT yLimit;
    HDC dc;
    HDC mem;
    int i;

    GetClientRect(window, &client);
    ox = flashPositions[0].x;
    oy = flashPositions[0].y;

    /* Without frame 1 there are no limits to pick against; the old places
     * stay, and nothing is drawn anyway. */
    if (GetFrameSize(frameBitmaps[0], &width, &height)) {
        xLimit = (SHORT)(client.right - width);
        yLimit = (SHORT)(client.bottom - height);
        for (i = 0; i < POSITION_COUNT; i++) {
            flashPositions[i].x = PickFlashCoordinate(xLimit);
            flashPositions[i].y = PickFlashCoordinate(yLimit);
        }
    }

    OpenFrameContexts(window, &dc, &mem);
    if (BlitFrameAtPositions(dc, mem, frameBitmaps[0], width, height, POSITION_COUNT))
        PaintEraseStrips(dc, ox, oy, flashPositions[0].x, flashPositions[0].y, width, height);
    CloseFrameContexts(window, dc, mem);
}
