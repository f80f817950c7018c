/* The demo's start: the class "cpArrow" for this instance, then the dialog. */
#include "demo/spin_demo/spin_demo.h"
#include "demo/spin_demo/spin_demo_ids.h"
#include "spinarrow/spin_arrow.h"

/* The control makes its repeat timer's procedure instance for this. */
HINSTANCE saverInstance;

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow)
{
    FARPROC dialogProc;
    int result;

    saverInstance = hInstance;
    if (!RegisterSpinArrowClass(hInstance))
        return 1;
    dialogProc = MakeProcInstance((FARPROC)SPINDEMODIALOG, hInstance);
    if (!dialogProc)
        return 1;
    result = DialogBox(hInstance, MAKEINTRESOURCE(DLG_SPIN_DEMO), 0, (DLGPROC)dialogProc);
    FreeProcInstance(dialogProc);
    /* OK or closed: the dialog ran. */
    return result == -1 ? 1 : 0;
}
