/* What the saver window holds from WM_CREATE to WM_DESTROY: the three frames,
 * the sound and the frame timer. */
#include "flash/flash.h"
#include "flash/flash_step.h"
#include "shell/saver_shell.h"
#include "settings/settings_store.h"

HBITMAP frameBitmaps[FRAME_COUNT];
HGLOBAL soundResource;
LPVOID soundData;
UINT frameTimer;

void CreateFlash(HWND window)
{
    HRSRC sound;

    /* The string buffers stay filled for the whole run; the password check
     * relies on them. */
    LoadSaverStrings();
    ReadSaverSettings();

    frameBitmaps[0] = LoadBitmap(saverInstance, FRAME_1_NAME);
    frameBitmaps[1] = LoadBitmap(saverInstance, FRAME_2_NAME);
    frameBitmaps[2] = LoadBitmap(saverInstance, FRAME_3_NAME);

    sound = FindResource(saverInstance, SOUND_NAME, SOUND_TYPE);
    if (sound) {
        soundResource = LoadResource(saverInstance, sound);
        if (soundResource)
            soundData = LockResource(soundResource);
    }

    frameTimer = SetTimer(window, FRAME_TIMER_ID, FRAME_TIMER_PERIOD, NULL);

    if (soundOn && soundData)
        sndPlaySound((LPCSTR)soundData, SOUND_LOOP_FLAGS);

    /* The window is not visible yet: this step paints nothing that shows,
     * and leaves the cycle at phase 1. */
    RunFlashStep(window);
}

void ReleaseFlash(HWND window)
{
    int i;

    for (i = 0; i < FRAME_COUNT; i++) {
        if (frameBitmaps[i]) {
            DeleteObject(frameBitmaps[i]);
            frameBitmaps[i] = 0;
        }
    }
    if (frameTimer) {
        KillTimer(window, FRAME_TIMER_ID);
        frameTimer = 0;
    }
    /* Always: it stops whatever is playing. */
    sndPlaySound(NULL, 0);
    if (soundData) {
        GlobalUnlock(soundResource);
        soundData = NULL;
    }
    if (soundResource) {
        FreeResource(soundResource);
        soundResource = 0;
    }
}
