/* The flash animation: the saver window's own procedure, its three frames,
 * the erase strips and the random generator that places the frames. */
#ifndef KORVANE_FLASH_H
#define KORVANE_FLASH_H

#include "windows.h"

#define FRAME_TIMER_ID 200
/* The platform's shortest period. */
#define FRAME_TIMER_PERIOD 0
#define FRAME_COUNT 3
#define POSITION_COUNT 3
#define PHASE_COUNT 3

#define FRAME_1_NAME "BounceDIB"
#define FRAME_2_NAME "Bounce2DIB"
#define FRAME_3_NAME "Bounce3DIB"
#define SOUND_NAME "Sound"
#define SOUND_TYPE "WAVE"
#define SOUND_LOOP_FLAGS (SND_ASYNC | SND_NODEFAULT | SND_MEMORY | SND_LOOP)

extern WORD flashPhase;
extern POINT flashPositions[POSITION_COUNT];
extern HBITMAP frameBitmaps[FRAME_COUNT];
extern HGLOBAL soundResource;
extern LPVOID soundData;
extern UINT frameTimer;

/* The random generator: seeded with s, the first draws after seeding with 1
 * are 41, 18467, 6334, 26500. */
void SeedFlashRandom(WORD seed);
SHORT DrawFlashRandom(void);
/* The first draw not greater than limit; a negative limit counts as 0. */
SHORT PickFlashCoordinate(SHORT limit);

/* The two black strips that clear what the previous image at position 1
 * leaves outside the new one: `first` and `second` get the rectangles. */
void EraseStripRects(SHORT ox, SHORT oy, SHORT nx, SHORT ny, SHORT width, SHORT height,
                     LPRECT first, LPRECT second);
void PaintEraseStrips(HDC dc, SHORT ox, SHORT oy, SHORT nx, SHORT ny, SHORT width, SHORT height);

/* Width and height of a frame from its bitmap; FALSE (and 0 × 0) when it
 * did not load. */
BOOL GetFrameSize(HBITMAP frame, SHORT FAR* width, SHORT FAR* height);
/* The window's device context and a memory context for one step. */
void OpenFrameContexts(HWND window, HDC FAR* dc, HDC FAR* mem);
void CloseFrameContexts(HWND window, HDC dc, HDC mem);
/* Blits `frame` at the first `count` positions; FALSE when it cannot be
 * selected (it did not load), in which case nothing is drawn. */
BOOL BlitFrameAtPositions(HDC dc, HDC mem, HBITMAP frame, SHORT width, SHORT height, int count);

void DrawStrikeFrame(HWND window);
void DrawFlareFrame(HWND window);
void DrawFadeFrame(HWND window);

#endif
