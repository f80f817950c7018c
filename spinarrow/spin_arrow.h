/* The spin-arrow control "cpArrow": two arrow halves that report
 * vertical-scroll steps with auto-repeat to their parent, and the procedure
 * that applies such a step to a bounded value. */
#ifndef KORVANE_SPIN_ARROW_H
#define KORVANE_SPIN_ARROW_H

#include "windows.h"

#define SPIN_ARROW_CLASS_NAME "cpArrow"
#define SPIN_ARROW_CLASS_STYLE (CS_VREDRAW | CS_HREDRAW)

/* The face is drawn in a logical space of this many units a side, whatever
 * the control's size in pixels. */
#define SPIN_LOGICAL_SIZE 15
#define SPIN_SEPARATOR_Y 7

#define SPIN_FIRST_DELAY 200
#define SPIN_REPEAT_DELAY 50

/* The halves, as the hit test answers them. */
#define SPIN_HALF_UPPER 0
#define SPIN_HALF_LOWER 1
#define SPIN_HALF_NONE (-1)

/* StepSpinValue's status. */
#define SPIN_STATUS_WITHIN 0
#define SPIN_STATUS_UPPER_LIMIT 2
#define SPIN_STATUS_LOWER_LIMIT 4

/* Steps are added, so a step that lowers the value is negative. */
typedef struct tagSpinStepRecord {
    SHORT lineUpStep;
    SHORT lineDownStep;
    SHORT pageUpStep;
    SHORT pageDownStep;
    SHORT upperLimit;
    SHORT lowerLimit;
    SHORT thumbPositionValue;
    SHORT thumbTrackValue;
    BYTE status;
} SpinStepRecord;

/* The instance that the repeat timer's procedure instance is made for. The
 * saver's start-up sets it; a program that links the control alone defines
 * and sets it itself. */
extern HINSTANCE saverInstance;

/* Tracking: one press at a time for all controls of the class. */
extern UINT spinTrackButton;
extern HWND spinParent;
extern RECT spinUpperRect;
extern RECT spinLowerRect;
extern int spinInvertedHalf;
extern FARPROC spinRepeatProc;
/* Beyond those: the control that tracks, a count of presses (so that a press
 * can tell whether it still tracks after a notification, during which the
 * parent may have run a message loop), and whether the press still owes its
 * parent an SB_ENDSCROLL (from a press without Shift to its end). */
extern HWND spinTrackControl;
extern WORD spinPressNumber;
extern BOOL spinEndScrollOwed;

extern "C" {
LRESULT CALLBACK ARROWCONTROLPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}

ATOM RegisterSpinArrowClass(HINSTANCE instance);
void CALLBACK SpinArrowTimerProc(HWND control, UINT message, UINT timerId, DWORD time);
int SpinArrowHitTest(void);
void InvertSpinArrowHalf(HWND control, int half);
int MakeSpinArrowWidthOdd(HWND control);
SHORT StepSpinValue(UINT code, SHORT value, SpinStepRecord FAR* record);

/* Between the window procedure, the halves and the tracking. */
void ComputeSpinHalves(HWND control);
void SpinHalfClientRect(HWND control, int half, RECT FAR* r);
void ShowSpinHalfInverted(HWND control, int half);
void NotifySpinParent(HWND parent, HWND control, UINT code);
BOOL SpinPressTracked(WORD press);
void ArmSpinRepeat(HWND control);
void EndSpinTracking(HWND control);
void PaintSpinArrow(HWND control);
LRESULT PressSpinArrow(HWND control, UINT message, WPARAM keys);
void FollowSpinPointer(HWND control);
void ReleaseSpinArrow(HWND control, UINT message);
void CancelSpinTracking(HWND control);
void ForgetSpinTracking(HWND control);

#endif
