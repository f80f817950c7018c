// BUTTON: push buttons, check boxes and group boxes. The mouse and Space
// press a button; releasing it over the button clicks it.
#include "win16/user/controls/button.h"

#include "win16/user/controls/control_classes.h"
#include "win16/user/message_params.h"

namespace win16::user {
namespace {

// The range runs from 2 to 6 and takes in BS_RADIOBUTTON (4); BS_AUTORADIOBUTTON is 9, beyond the
// group box, and needs its own test.
bool IsCheckType(UINT type) { return (type >= BS_CHECKBOX && type <= BS_AUTO3STATE) || type == BS_AUTORADIOBUTTON; }
bool TakesInput(HWND hwnd) { return IsWindowEnabled(hwnd) && ButtonType(hwnd) != BS_GROUPBOX; }

LRESULT DialogCode(UINT type) {
    switch (type) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

// Bits are cleared before others are set, so a bit in both masks ends up set. The repaint follows
// only a change in the low four bits: going from 0x0104 to 0x0004 ends tracking without drawing
// anything.
void ChangeState(HWND hwnd, WORD clear, WORD set) {
    WORD old = GetButtonState(hwnd);
    WORD now = static_cast<WORD>((old & ~clear) | set);
    if (now == old) return;
    SetButtonState(hwnd, now);
    if ((now ^ old) & kButtonStateMask) RepaintNow(hwnd);
}

void SetPushed(HWND hwnd, bool pushed) { ChangeState(hwnd, kButtonPushed, pushed ? kButtonPushed : 0); }

bool InClient(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    return PtInRect(&client, PointFromLParam(lParam));
}

// The automatic types change their check before the parent hears of the click, so its handler
// reads the new value. They do it by a message to themselves, which a subclass procedure also
// sees.
void Click(HWND hwnd) {
    UINT type = ButtonType(hwnd);
    if (type == BS_AUTOCHECKBOX) {
        SendMessage(hwnd, BM_SETCHECK, (GetButtonState(hwnd) & kButtonCheckMask) ? 0 : 1, 0);
    } else if (type == BS_AUTO3STATE) {
        // The check runs 0, 1, 2 and back to 0, as (2 + 1) % 3 is 0.
        SendMessage(hwnd, BM_SETCHECK, ((GetButtonState(hwnd) & kButtonCheckMask) + 1) % 3, 0);
    }
    NotifyParent(hwnd, BN_CLICKED);
}

void Press(HWND hwnd) {
    if (!TakesInput(hwnd)) return;
    if (GetFocus() != hwnd) SetFocus(hwnd);
    // With the capture, the release arrives here even when the pointer has left the button.
    SetCapture(hwnd);
    ChangeState(hwnd, 0, kButtonTracking | kButtonPushed);
}

// Leaving the button raises it but keeps the tracking bit, so coming back presses it again.
void Track(HWND hwnd, LPARAM lParam) {
    if ((GetButtonState(hwnd) & kButtonTracking) && GetCapture() == hwnd) SetPushed(hwnd, InClient(hwnd, lParam));
}

// The end of a press: a click when it ends over the button.
void Release(HWND hwnd, bool over) {
    // The state is kept from before the bits are cleared, because the click test below needs the
    // old pushed bit.
    WORD state = GetButtonState(hwnd);
    if (!(state & kButtonTracking)) return;
    // Tracking ends before the capture is released, so a Cancel that arrives meanwhile finds
    // nothing to do.
    ChangeState(hwnd, kButtonTracking | kButtonPushed, 0);
    if (GetCapture() == hwnd) ReleaseCapture();
    // The click comes last, since the parent's handler may destroy the button.
    if (over && (state & kButtonPushed)) Click(hwnd);
}

void Cancel(HWND hwnd) {
    if (GetButtonState(hwnd) & kButtonTracking) Release(hwnd, false);
}

// Types without a check ignore the request; for the others only the low two bits of the value
// count.
LRESULT SetCheck(HWND hwnd, WPARAM check) {
    if (IsCheckType(ButtonType(hwnd))) ChangeState(hwnd, kButtonCheckMask, static_cast<WORD>(check & kButtonCheckMask));
    return 0;
}

LRESULT SetStyle(HWND hwnd, WPARAM type, LPARAM redraw) {
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    // Only the type nibble is replaced; the rest of the style stays.
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~kButtonTypeMask) | (type & kButtonTypeMask)));
    if (LOWORD(redraw)) RepaintNow(hwnd);
    return 0;
}

LRESULT Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc) PaintButton(hwnd, hdc);
    EndPaint(hwnd, &ps);
    return 0;
}

}  // namespace

WORD GetButtonState(HWND button) { return GetWindowWord(button, kButtonStateOffset); }
void SetButtonState(HWND button, WORD state) { SetWindowWord(button, kButtonStateOffset, state); }

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: return DialogCode(ButtonType(hwnd));
    // A group box lets the pointer through to the controls inside it.
    case WM_NCHITTEST:
        if (ButtonType(hwnd) == BS_GROUPBOX) return HTTRANSPARENT;
        break;
    case WM_PAINT: return Paint(hwnd);
    // Answering 1 skips the default erase; the painters fill the whole client area themselves.
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE:
        // A button disabled in mid-press drops the press without a click.
        if (!wParam) Cancel(hwnd);
        RepaintNow(hwnd);
        return 0;
    case WM_SETTEXT: return SetTextAndRepaint(hwnd, lParam);
    case WM_SETFONT: return SetControlFont(hwnd, wParam, lParam);
    case WM_GETFONT: return ControlFont(hwnd);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: Press(hwnd); return 0;
    case WM_MOUSEMOVE: Track(hwnd, lParam); return 0;
    case WM_LBUTTONUP: Release(hwnd, InClient(hwnd, lParam)); return 0;
    case WM_KEYDOWN:
        if (wParam != VK_SPACE) break;
        // A held Space repeats WM_KEYDOWN; the tracking bit lets only the first one start a press.
        if (TakesInput(hwnd) && !(GetButtonState(hwnd) & kButtonTracking)) {
            SetCapture(hwnd);
            ChangeState(hwnd, 0, kButtonTracking | kButtonPushed);
        }
        return 0;
    case WM_KEYUP:
        if (wParam != VK_SPACE) break;
        // A key has no position, so the release counts as over the button, but the pushed bit
        // still decides: if the pointer moved outside during the press, Track cleared it and no
        // click follows.
        Release(hwnd, true);
        return 0;
    case WM_SETFOCUS: ChangeState(hwnd, 0, kButtonFocused); return 0;
    case WM_KILLFOCUS:
        // Losing the focus ends a press without a click, for the mouse and for Space.
        Cancel(hwnd);
        ChangeState(hwnd, kButtonFocused, 0);
        return 0;
    case WM_CANCELMODE: Cancel(hwnd); return 0;
    case BM_GETCHECK: return GetButtonState(hwnd) & kButtonCheckMask;
    case BM_SETCHECK: return SetCheck(hwnd, wParam);
    case BM_GETSTATE: return GetButtonState(hwnd) & kButtonStateMask;
    case BM_SETSTATE: SetPushed(hwnd, wParam != 0); return 0;
    case BM_SETSTYLE: return SetStyle(hwnd, wParam, lParam);
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace win16::user
