/* The dialog: the value lives in the edit, so that a typed number is the one
 * the next step starts from; the arrows step it with StepSpinValue. */
#include "demo/spin_demo/spin_demo.h"
#include "demo/spin_demo/spin_demo_ids.h"
#include "spinarrow/spin_arrow.h"

static SpinStepRecord demoSteps = {
    SPIN_DEMO_LINE_STEP,  -SPIN_DEMO_LINE_STEP,  /* line up, line down */
    SPIN_DEMO_PAGE_STEP,  -SPIN_DEMO_PAGE_STEP,  /* page up, page down */
    SPIN_DEMO_UPPER_LIMIT, SPIN_DEMO_LOWER_LIMIT,
    SPIN_DEMO_START_VALUE, SPIN_DEMO_START_VALUE, /* Shift with the right button */
    0,
};

/* The last value shown: what a step starts from when the edit holds no
 * number. */
static SHORT shownValue;

static void ShowValue(HWND dialog, SHORT value)
{
    shownValue = value;
    SetDlgItemInt(dialog, ID_VALUE, (UINT)value, TRUE);
}

/* The edit's number, or the last value shown when it holds none (empty, a
 * word, or too large for 16 bits); `exact` tells whether the edit holds just
 * that number. */
static SHORT ReadValue(HWND dialog, BOOL FAR* exact)
{
    BOOL translated = FALSE;
    int typed = (int)GetDlgItemInt(dialog, ID_VALUE, &translated, TRUE);

    *exact = translated;
    return translated ? (SHORT)typed : shownValue;
}

/* A step rewrites the edit; the end of a press only when the edit does not
 * already hold the result, so that the caret stays where the user typed. */
static SHORT StepValue(HWND dialog, UINT code)
{
    BOOL exact;
    SHORT before = ReadValue(dialog, &exact);
    SHORT value = StepSpinValue(code, before, &demoSteps);

    if (code != SB_ENDSCROLL || !exact || value != before)
        ShowValue(dialog, value);
    return value;
}

static void InitSpinDemo(HWND dialog)
{
    SendDlgItemMessage(dialog, ID_VALUE, EM_LIMITTEXT, SPIN_DEMO_MAX_CHARS, 0);
    ShowValue(dialog, SPIN_DEMO_START_VALUE);
    MakeSpinArrowWidthOdd(GetDlgItem(dialog, ID_SPIN));
}

extern "C" BOOL CALLBACK SPINDEMODIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    SHORT value;

    switch (message) {
    case WM_INITDIALOG:
        InitSpinDemo(dialog);
        return TRUE;
    case WM_VSCROLL:
        if (LOWORD(lParam) != ID_SPIN)
            return FALSE;
        value = StepValue(dialog, wParam);
        ReportSpinStep(wParam, value, demoSteps.status);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            ReportSpinResult(StepValue(dialog, SB_ENDSCROLL));
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
