// EDIT, single line: typing, the caret keys, selection by Shift and by the
// mouse, the limit, and the text messages.
#include <algorithm>

#include "win16/user/controls/control_classes.h"
#include "win16/user/controls/edit_state.h"
#include "win16/user/caret.h"
#include "win16/user/message_params.h"

namespace win16::user {
namespace {

constexpr char kBackspace = 0x08;
// This code lies above the space and would otherwise pass as a printable character.
constexpr char kDeleteChar = 0x7F;

bool ReadOnly(HWND edit) { return (GetWindowLong(edit, GWL_STYLE) & ES_READONLY) != 0; }
// The high bit of the answer means the key is down, which makes the signed value negative.
bool Shifted() { return GetKeyState(VK_SHIFT) < 0; }
std::string_view TextAt(LPARAM lParam) { return TextFromLParam(lParam); }

// The text given at creation is the edit's own from the start; the
// window's generic text never holds it.
LRESULT Create(HWND hwnd, LPARAM lParam) {
    auto state = std::make_unique<EditState>();
    auto cs = static_cast<const CREATESTRUCT*>(MapSL(static_cast<SEGPTR>(lParam)));
    // A name whose high word is zero is a number, not a pointer, and must not be read as text.
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
        std::string_view text(cs->lpszName);
        state->text.Replace(0, 0, text.substr(0, std::min(state->limit, text.size())));
    }
    // Answering FALSE to WM_NCCREATE makes the window's creation fail, so no edit is left without
    // its state.
    return SetStateOf(hwnd, std::move(state)) ? TRUE : FALSE;
}

void Character(HWND hwnd, WPARAM ch) {
    if (ReadOnly(hwnd)) return;
    char c = static_cast<char>(ch);
    if (c == kBackspace) {
        // Backspace arrives as a character and Delete as a key, so each is handled once, here and
        // in Key.
        DeleteAtCaret(hwnd, false);
    } else if (static_cast<unsigned char>(c) >= ' ' && c != kDeleteChar) {
        ReplaceSelection(hwnd, std::string_view(&c, 1));
    }
}

// Answers whether the key was used; the others go on to DefWindowProc. Without Shift, an arrow
// closes a selection at its own side: with the anchor at 2 and the caret at 5, Left goes to 2 and
// Right to 5, while Shift and Left goes to 4.
bool Key(HWND hwnd, EditState& s, WPARAM vk) {
    bool extend = Shifted();
    bool selected = s.anchor != s.caret;
    switch (vk) {
    // The test for 0 keeps the unsigned position from wrapping at the start of the text.
    case VK_LEFT: MoveCaret(hwnd, selected && !extend ? s.SelectionStart() : (s.caret ? s.caret - 1 : 0), extend); return true;
    // One past the end may be asked for; MoveCaret cuts it to the text's size.
    case VK_RIGHT: MoveCaret(hwnd, selected && !extend ? s.SelectionEnd() : s.caret + 1, extend); return true;
    case VK_HOME: MoveCaret(hwnd, 0, extend); return true;
    case VK_END: MoveCaret(hwnd, s.text.Size(), extend); return true;
    case VK_DELETE:
        if (!ReadOnly(hwnd)) DeleteAtCaret(hwnd, true);
        return true;
    default: return false;
    }
}

void StopTracking(HWND hwnd, EditState& s) {
    if (!s.tracking) return;
    // Cleared before the capture goes, so a nested call returns at once.
    s.tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
}

int PointerX(LPARAM lParam) { return PointFromLParam(lParam).x; }

void Press(HWND hwnd, WPARAM keys, LPARAM lParam) {
    if (!IsWindowEnabled(hwnd)) return;
    if (GetFocus() != hwnd) SetFocus(hwnd);
    EditState* s = EditOf(hwnd);
    // Taking the focus notifies the parent, which may move the focus on or destroy the edit; the
    // state is therefore fetched only afterwards, and the press is dropped if either happened.
    if (!s || GetFocus() != hwnd) return;
    MoveCaret(hwnd, CharacterAt(hwnd, PointerX(lParam)), (keys & MK_SHIFT) != 0);
    s->tracking = true;
    SetCapture(hwnd);
}

// A caret of the font's height, at the caret's place.
void MakeCaret(HWND hwnd) {
    // A new caret starts hidden, so it can be placed before ShowCaret makes it visible.
    CreateCaret(hwnd, 0, kCaretWidth, MetricsOf(hwnd).lineHeight);
    PlaceCaret(hwnd);
    ShowCaret(hwnd);
}

void GainFocus(HWND hwnd) {
    MakeCaret(hwnd);
    RepaintNow(hwnd);
    NotifyParent(hwnd, EN_SETFOCUS);
}

void LoseFocus(HWND hwnd, EditState& s) {
    StopTracking(hwnd, s);
    // Another window may have made its own caret by now, and DestroyCaret does not ask whose it
    // removes.
    if (OwnsCaret(hwnd)) DestroyCaret();
    RepaintNow(hwnd);
    NotifyParent(hwnd, EN_KILLFOCUS);
}

// EM_SETSEL: a start of -1 takes the selection away; an end past the text
// selects to its end.
LRESULT SetSel(HWND hwnd, EditState& s, LPARAM lParam) {
    WORD start = LOWORD(lParam), end = HIWORD(lParam);
    if (start == 0xFFFF) {
        SetSelection(hwnd, s.caret, s.caret);
    } else {
        // The start becomes the anchor and the end the caret, so 5 and 2 select characters 2 to 5
        // with the caret at 2.
        SetSelection(hwnd, start, end);
    }
    return TRUE;
}

LRESULT Paint(HWND hwnd) {
    // Painting over an inverted caret would leave its drawn flag out of step with the screen, and
    // the next blink would leave a mark. Both calls do nothing when another window owns the caret,
    // so they stay paired.
    HideCaret(hwnd);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc) PaintEdit(hwnd, hdc);
    EndPaint(hwnd, &ps);
    ShowCaret(hwnd);
    return 0;
}

}  // namespace

LRESULT CALLBACK EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) return Create(hwnd, lParam);
    EditState* s = EditOf(hwnd);
    // Messages can come before WM_NCCREATE and after WM_NCDESTROY, when there is no state.
    if (!s) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_PAINT: return Paint(hwnd);
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS: GainFocus(hwnd); return 0;
    case WM_KILLFOCUS: LoseFocus(hwnd, *s); return 0;
    case WM_CHAR: Character(hwnd, wParam); return 0;
    case WM_KEYDOWN:
        if (Key(hwnd, *s, wParam)) return 0;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: Press(hwnd, wParam, lParam); return 0;
    case WM_MOUSEMOVE:
        if (s->tracking && GetCapture() == hwnd) MoveCaret(hwnd, CharacterAt(hwnd, PointerX(lParam)), true);
        return 0;
    case WM_LBUTTONUP: StopTracking(hwnd, *s); return 0;
    case WM_CANCELMODE: StopTracking(hwnd, *s); return 0;
    case WM_ENABLE: RepaintNow(hwnd); return 0;
    case WM_SIZE: ShowChange(hwnd); return 0;
    case WM_SETFONT:
        // No repaint is asked for here; the caret's height and the scrolling must follow the new
        // font first.
        SetControlFont(hwnd, wParam, 0);
        if (OwnsCaret(hwnd)) MakeCaret(hwnd);
        if (LOWORD(lParam)) ShowChange(hwnd);
        return 0;
    case WM_GETFONT: return ControlFont(hwnd);
    case WM_SETTEXT: ReplaceAll(hwnd, TextAt(lParam)); return TRUE;
    case WM_GETTEXT: return CopyTextToLParam(s->text.View(), wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s->text.Size());
    case EM_GETSEL: return MAKELONG(s->SelectionStart(), s->SelectionEnd());
    case EM_SETSEL: return SetSel(hwnd, *s, lParam);
    case EM_REPLACESEL:
        if (!ReadOnly(hwnd)) ReplaceSelection(hwnd, TextAt(lParam));
        return 0;
    // A lower limit does not cut text already held; it only restricts what is put in later.
    case EM_LIMITTEXT: s->limit = wParam ? wParam : kLargestEditLimit; return 0;
    case EM_GETPASSWORDCHAR: return IsPassword(hwnd) ? kPasswordChar : 0;
    case WM_DESTROY:
        if (OwnsCaret(hwnd)) DestroyCaret();
        break;
    case WM_NCDESTROY:
        // The state ends with the window's last message, so `s` must not be used after this.
        SetStateOf(hwnd, nullptr);
        break;
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace win16::user
