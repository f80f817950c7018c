/* The saver window's life: creation, one animation step, release. */
#ifndef KORVANE_FLASH_STEP_H
#define KORVANE_FLASH_STEP_H

#include "windows.h"

/* Strings and settings, frames, sound, timer, the loop, one step. */
void CreateFlash(HWND window);
/* Reseeds from the clock and runs the next phase. */
void RunFlashStep(HWND window);
/* Frees what CreateFlash obtained and stops the sound. */
void ReleaseFlash(HWND window);

#endif
