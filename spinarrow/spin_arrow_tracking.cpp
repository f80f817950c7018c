/* A press on the control: from the button going down to its release, or to
 * the end of the capture or of the control. */
#include "spinarrow/spin_arrow.h"

UINT spinTrackButton;
HWND spinParent;
HWND spinTrackControl;
WORD spinPressNumber;
BOOL spinEndScrollOwed;

void NotifySpinParent(HWND parent, HWND control, UINT code)
{
    SendMessage(parent, WM_VSCROLL, code, MAKELONG(GetWindowWord(control, GWW_ID), control));
}

/* True while the press numbered `press` is the one tracked. */
BOOL SpinPressTracked(WORD press)
{
    return spinTrackButton != 0 && spinPressNumber == press;
}

/* Everything a press holds goes before the parent hears of the end, so that
 * whatever the parent does then (a message box, a new press, destroying the
 * control) finds the control idle. */
void EndSpinTracking(HWND control)
{
    HWND parent = spinParent;
    BOOL owed = spinEndScrollOwed;

    spinTrackButton = 0;
    spinTrackControl = 0;
    spinEndScrollOwed = FALSE;
    /* The capture may have gone to another window already. */
    if (GetCapture() == control)
        ReleaseCapture();
    ShowSpinHalfInverted(control, SPIN_HALF_NONE);
    if (spinRepeatProc) {
        KillTimer(control, GetWindowWord(control, GWW_ID));
        FreeProcInstance(spinRepeatProc);
        spinRepeatProc = NULL;
    }
    if (owed)
        NotifySpinParent(parent, control, SB_ENDSCROLL);
}

LRESULT PressSpinArrow(HWND control, UINT message, WPARAM keys)
{
    int half;
    WORD press;
    HWND parent;
    BOOL right = message == WM_RBUTTONDOWN;

    if (spinTrackButton) {
        if (GetCapture() == spinTrackControl)
            return 0;
        /* The tracking control lost the capture without hearing of it: that
         * press is over, and this one starts. */
        EndSpinTracking(spinTrackControl);
    }
    spinTrackButton = message;
    spinTrackControl = control;
    press = ++spinPressNumber;
    SetCapture(control);
    parent = spinParent = GetParent(control);
    ComputeSpinHalves(control);
    half = SpinArrowHitTest();
    ShowSpinHalfInverted(control, half);

    if (keys & MK_SHIFT) {
        if (half != SPIN_HALF_NONE)
            NotifySpinParent(parent, control, half + (right ? SB_THUMBPOSITION : SB_TOP));
        /* The pair belongs together, whatever the parent did in between. */
        NotifySpinParent(parent, control, SB_ENDSCROLL);
        return 0;
    }

    spinEndScrollOwed = TRUE;
    if (half != SPIN_HALF_NONE)
        NotifySpinParent(parent, control, half + (right ? SB_PAGEUP : SB_LINEUP));
    /* A release (or the end of the capture) during that notification has
     * ended the press: no timer may outlive it. */
    if (SpinPressTracked(press))
        ArmSpinRepeat(control);
    return 0;
}

void FollowSpinPointer(HWND control)
{
    if (!spinTrackButton || control != spinTrackControl)
        return;
    ShowSpinHalfInverted(control, SpinArrowHitTest());
}

/* Only the release of the button that was pressed ends the press. */
void ReleaseSpinArrow(HWND control, UINT message)
{
    if (!spinTrackButton || message != spinTrackButton + 1 || control != spinTrackControl)
        return;
    EndSpinTracking(control);
}

void CancelSpinTracking(HWND control)
{
    if (spinTrackButton && control == spinTrackControl)
        EndSpinTracking(control);
}

/* The control is going: its press ends without a word to the parent, which
 * may be going too, and without drawing. */
void ForgetSpinTracking(HWND control)
{
    if (!spinTrackButton || control != spinTrackControl)
        return;
    spinEndScrollOwed = FALSE;
    spinInvertedHalf = SPIN_HALF_NONE;
    EndSpinTracking(control);
}
