/* The class "cpArrow" and its window procedure. */
#include "spinarrow/spin_arrow.h"

ATOM RegisterSpinArrowClass(HINSTANCE instance)
{
    WNDCLASS wc;

    wc.style = SPIN_ARROW_CLASS_STYLE;
    wc.lpfnWndProc = ARROWCONTROLPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = SPIN_ARROW_CLASS_NAME;
    return RegisterClass(&wc);
}

extern "C" LRESULT CALLBACK ARROWCONTROLPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintSpinArrow(window);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return PressSpinArrow(window, message, wParam);
    case WM_MOUSEMOVE:
        FollowSpinPointer(window);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        ReleaseSpinArrow(window, message);
        return 0;
    case WM_CANCELMODE:
        /* Another window took the capture, or this one is being hidden or
         * disabled: the press ends as if released. */
        CancelSpinTracking(window);
        return 0;
    case WM_DESTROY:
        ForgetSpinTracking(window);
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
