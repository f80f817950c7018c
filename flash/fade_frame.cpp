/* Phase 2: frame 3 at all three positions, then the whole window black. */
#include "flash/flash.h"

void DrawFadeFrame(HWND window)
{
    RECT client;
    SHORT width;
    SHORT height;
    HDC dc;
    HDC mem;

    GetClientRect(window, &client);
    GetFrameSize(frameBitmaps[2], &width, &height);

    OpenFrameContexts(window, &dc, &mem);
    if (BlitFrameAtPositions(dc, mem, frameBitmaps[2], width, height, POSITION_COUNT))
        FillRect(dc, &client, (HBRUSH)GetStockObject(BLACK_BRUSH));
    CloseFrameContexts(window, dc, mem);
}
