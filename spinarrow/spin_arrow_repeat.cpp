/* The repeat: a callback timer of the control, named by its identifier,
 * first after 200 ms and then every 50 ms. */
#include "spinarrow/spin_arrow.h"

FARPROC spinRepeatProc;

/* Without a procedure instance, or without a timer, the press is held
 * without repeats: a timer without a callback would send plain WM_TIMER
 * messages that nothing stops. */
void ArmSpinRepeat(HWND control)
{
    spinRepeatProc = MakeProcInstance((FARPROC)SpinArrowTimerProc, saverInstance);
    if (!spinRepeatProc)
        return;
    if (!SetTimer(control, GetWindowWord(control, GWW_ID), SPIN_FIRST_DELAY, (TIMERPROC)spinRepeatProc)) {
        FreeProcInstance(spinRepeatProc);
        spinRepeatProc = NULL;
    }
}

void CALLBACK SpinArrowTimerProc(HWND control, UINT message, UINT timerId, DWORD time)
{
    int half;
    WORD press = spinPressNumber;

    /* Someone released the capture under the control's feet: the press has
     * nothing left to follow. */
    if (GetCapture() != control) {
        CancelSpinTracking(control);
        return;
    }
    half = SpinArrowHitTest();
    if (half != SPIN_HALF_NONE)
        NotifySpinParent(spinParent, control, half + (spinTrackButton == WM_RBUTTONDOWN ? SB_PAGEUP : SB_LINEUP));
    /* Setting the timer again after the press ended would bring it back. */
    if (SpinPressTracked(press))
        SetTimer(control, timerId, SPIN_REPEAT_DELAY, (TIMERPROC)spinRepeatProc);
}
