/* The saver window's procedure: the animation on top of the default saver
 * behaviour, which gets every message but the background erase. */
#include "flash/flash.h"
#include "flash/flash_step.h"
#include "shell/saver_shell.h"

WORD flashPhase;

void RunFlashStep(HWND window)
{
    /* The seed changes once a second, so every phase 0 within one second
     * picks the same three places. */
    SeedFlashRandom((WORD)GetCalendarTime());

    flashPhase++;
    if (flashPhase == PHASE_COUNT)
        flashPhase = 0;

    switch (flashPhase) {
    case 0:
        DrawStrikeFrame(window);
        break;
    case 1:
        DrawFlareFrame(window);
        break;
    case 2:
        DrawFadeFrame(window);
        break;
    }
}

static void EraseSaverBackground(HWND window, HDC dc)
{
    RECT client;

    GetClientRect(window, &client);
    FillRect(dc, &client, (HBRUSH)GetStockObject(BLACK_BRUSH));
}

extern "C" LRESULT CALLBACK SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        CreateFlash(window);
        break;
    case WM_DESTROY:
        ReleaseFlash(window);
        break;
    case WM_ERASEBKGND:
        EraseSaverBackground(window, (HDC)wParam);
        return 0;
    case WM_TIMER:
        RunFlashStep(window);
        break;
    }
    return DefaultSaverProc(window, message, wParam, lParam);
}
