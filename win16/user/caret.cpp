// CreateCaret, DestroyCaret, SetCaretPos, GetCaretPos, ShowCaret, HideCaret.
#include "win16/user/caret.h"

#include "win16/user/user_state.h"
#include "win16/user/window_geometry.h"

namespace win16::user {
namespace {

CaretState& Caret() { return State().caret; }

// Inverting twice restores the pixels, so drawn flips with each inversion; with no live owner or
// no DC, both the screen and the flag stay as they were.
void Invert() {
    CaretState& c = Caret();
    if (!LiveWindow(c.owner)) return;
    HDC hdc = GetDC(c.owner);
    if (!hdc) return;
    RECT r = ToRECT(c.rect);
    InvertRect(hdc, &r);
    ReleaseDC(c.owner, hdc);
    c.drawn = !c.drawn;
}

void Erase() {
    if (Caret().drawn) Invert();
}

void CALLBACK Blink(HWND, UINT, UINT, DWORD) {
    if (Caret().hideCount == 0) Invert();
}

void StartBlinking() {
    CaretState& c = Caret();
    if (!c.drawn) Invert();
    // Setting the same window and id again restarts the period, so a caret just drawn stays for a
    // full 530 ms.
    SetTimer(c.owner, kCaretBlinkTimerId, kCaretBlinkMs, Blink);
}

void StopBlinking() {
    CaretState& c = Caret();
    KillTimer(c.owner, kCaretBlinkTimerId);
    Erase();
}

// A zero hwnd stands for whichever window owns the caret.
bool Owns(HWND hwnd) { return Caret().owner && (hwnd == 0 || hwnd == Caret().owner) && LiveWindow(Caret().owner); }

}  // namespace

// Both id and procedure must match, so another timer that happens to use this id is not taken for
// the blink.
bool IsCaretBlinkTimer(const Timer& t) { return t.id == kCaretBlinkTimerId && t.proc == Blink; }

bool OwnsCaret(HWND hwnd) { return hwnd && Caret().owner == hwnd && LiveWindow(hwnd); }

}  // namespace win16::user

using namespace win16::user;

extern "C" {

BOOL WINAPI CreateCaret(HWND hwnd, HBITMAP, int nWidth, int nHeight) {
    if (!LiveWindow(hwnd)) return FALSE;
    // The old caret must go while its owner and rectangle are still known, before the new state
    // overwrites them.
    DestroyCaret();
    CaretState& c = Caret();
    int width = nWidth > 0 ? nWidth : GetSystemMetrics(SM_CXBORDER);
    int height = nHeight > 0 ? nHeight : GetSystemMetrics(SM_CYBORDER);
    // The hide count starts at 1, so a new caret stays unseen until one ShowCaret.
    c = CaretState{hwnd, win16::IRect::FromSize(0, 0, width, height), 1, false};
    return TRUE;
}

void WINAPI DestroyCaret(void) {
    CaretState& c = Caret();
    if (!c.owner) return;
    if (LiveWindow(c.owner)) StopBlinking();
    c = CaretState{};
}

void WINAPI SetCaretPos(int x, int y) {
    CaretState& c = Caret();
    if (!Owns(0)) return;
    // Invert works on the current rectangle, so erasing after the move would leave the old mark
    // behind.
    Erase();
    c.rect = win16::IRect::FromSize(x, y, c.rect.Width(), c.rect.Height());
    // A caret that moves shows at once and starts its blink over.
    if (c.hideCount == 0) StartBlinking();
}

void WINAPI GetCaretPos(LPPOINT lppt) {
    if (!lppt) return;
    const CaretState& c = Caret();
    *lppt = POINT{static_cast<SHORT>(c.rect.left), static_cast<SHORT>(c.rect.top)};
}

void WINAPI ShowCaret(HWND hwnd) {
    CaretState& c = Caret();
    if (!Owns(hwnd) || c.hideCount == 0) return;
    // Hides nest: after two HideCaret calls the first ShowCaret only brings the count from 2 to 1.
    if (--c.hideCount == 0) StartBlinking();
}

void WINAPI HideCaret(HWND hwnd) {
    CaretState& c = Caret();
    if (!Owns(hwnd)) return;
    if (c.hideCount++ == 0) StopBlinking();
}

}  // extern "C"
