// The pointer: moves and button presses into mouse messages for the window
// under the pointer (or the capture window), with the hit test, the cursor
// question, click activation and double clicks on the way.
#include <algorithm>
#include <cstdlib>

#include "win16/core/core.h"
#include "win16/user/activation.h"
#include "win16/user/capture.h"
#include "win16/user/input_cooking.h"
#include "win16/user/pointer_tracking.h"
#include "win16/user/system_metrics.h"
#include "win16/user/user_state.h"
#include "win16/user/window_geometry.h"

namespace win16::user {
namespace {

constexpr UINT kClientToNonClient = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

POINT At(IPoint p) { return POINT{static_cast<SHORT>(p.x), static_cast<SHORT>(p.y)}; }

WPARAM MouseKeyFlags() {
    auto& keys = State().keys.sync;
    WPARAM flags = 0;
    if (keys[VK_LBUTTON] & kKeyDown) flags |= MK_LBUTTON;
    if (keys[VK_RBUTTON] & kKeyDown) flags |= MK_RBUTTON;
    if (keys[VK_MBUTTON] & kKeyDown) flags |= MK_MBUTTON;
    if (keys[VK_SHIFT] & kKeyDown) flags |= MK_SHIFT;
    if (keys[VK_CONTROL] & kKeyDown) flags |= MK_CONTROL;
    return flags;
}

struct Routed {
    HWND hwnd = 0;
    int hit = HTNOWHERE;
};

// Where a pointer event at `pos` goes: the capture window takes everything
// as client input; otherwise the window under the pointer, asked for its
// hit-test code. Nothing for the desktop and for disabled windows (which
// still get WM_SETCURSOR, so that they can shape the pointer).
Routed Route(IPoint pos, UINT mouseMessage) {
    UserState& s = State();
    if (LiveWindow(s.focus.capture)) return {s.focus.capture, HTCLIENT};
    PointerTarget t = MouseTargetAt(pos);
    if (mouseMessage == WM_MOUSEMOVE) s.pointer.overWindow = t.hwnd;
    if (!t.hwnd) return {};
    if (t.disabled) {
        SendMessage(t.hwnd, WM_SETCURSOR, t.hwnd, MAKELONG(static_cast<WORD>(HTERROR), mouseMessage));
        return {};
    }
    auto hit = static_cast<int>(static_cast<SHORT>(SendMessage(t.hwnd, WM_NCHITTEST, 0, MAKELONG(pos.x, pos.y))));
    if (!LiveWindow(t.hwnd) || hit == HTERROR || hit == HTTRANSPARENT) return {};
    return {t.hwnd, hit};
}

bool AskCursor(const Routed& r, UINT mouseMessage) {
    if (State().focus.capture) return LiveWindow(r.hwnd) != nullptr;
    SendMessage(r.hwnd, WM_SETCURSOR, r.hwnd, MAKELONG(static_cast<WORD>(r.hit), mouseMessage));
    return LiveWindow(r.hwnd) != nullptr;
}

QueuedMessage MouseMessage(const Routed& r, UINT clientMessage, const RawInput& in) {
    if (r.hit == HTCLIENT) {
        Window* w = LiveWindow(r.hwnd);
        IPoint o = w ? ClientOrigin(*w) : IPoint{};
        LPARAM lp = MAKELONG(static_cast<WORD>(in.pos.x - o.x), static_cast<WORD>(in.pos.y - o.y));
        return {MSG{r.hwnd, clientMessage, MouseKeyFlags(), lp, in.time, At(in.pos)}, {}};
    }
    return {MSG{r.hwnd, static_cast<UINT>(clientMessage - kClientToNonClient), static_cast<WPARAM>(r.hit), MAKELONG(in.pos.x, in.pos.y),
                in.time, At(in.pos)},
            {}};
}

UINT ButtonDownMessage(MouseButton b) {
    switch (b) {
    case MouseButton::Right: return WM_RBUTTONDOWN;
    case MouseButton::Middle: return WM_MBUTTONDOWN;
    default: return WM_LBUTTONDOWN;
    }
}

// A second press of the same button on the same window, soon enough and
// close enough, is a double click; the press after a double click starts
// over.
bool IsDoubleClick(const Routed& r, UINT downMessage, const RawInput& in) {
    UserState& s = State();
    LastClick& last = s.pointer.lastClick;
    bool dbl = last.hwnd == r.hwnd && last.message == downMessage && in.time - last.time <= kDoubleClickMs &&
               std::abs(in.pos.x - last.pos.x) <= kDoubleClickDistance &&
               std::abs(in.pos.y - last.pos.y) <= kDoubleClickDistance;
    if (dbl && r.hit == HTCLIENT) {
        Window* w = LiveWindow(r.hwnd);
        dbl = w && w->cls && (w->cls->style & CS_DBLCLKS);
    }
    last = dbl ? LastClick{} : LastClick{r.hwnd, downMessage, in.time, in.pos};
    return dbl;
}

// Pressing a button on a window of an inactive top-level window activates
// it, unless the window answers WM_MOUSEACTIVATE otherwise; "and eat" drops
// the press.
bool ActivateByClick(const Routed& r, UINT downMessage) {
    Window* w = LiveWindow(r.hwnd);
    if (!w) return false;
    Window& top = TopLevelOf(*w);
    if (top.hwnd == State().focus.active) return true;
    LRESULT answer = SendMessage(r.hwnd, WM_MOUSEACTIVATE, top.hwnd, MAKELONG(static_cast<WORD>(r.hit), downMessage));
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) ActivateWindow(top.hwnd, WA_CLICKACTIVE);
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT && LiveWindow(r.hwnd);
}

// The holder learns of it first, so that it can end what it was tracking
// (its release of the capture is then a release of its own).
void CancelCaptureOf(HWND holder) {
    SendMessage(holder, WM_CANCELMODE, 0, 0);
    if (State().focus.capture == holder) ReleaseCapture();
}

}  // namespace

void CancelCaptureWithin(HWND hwnd) {
    HWND holder = GetCapture();
    if (holder && (holder == hwnd || IsAncestor(hwnd, holder))) CancelCaptureOf(holder);
}

std::vector<QueuedMessage> CookMotion(const RawInput& in) {
    Routed r = Route(in.pos, WM_MOUSEMOVE);
    if (!r.hwnd || !AskCursor(r, WM_MOUSEMOVE)) return {};
    return {MouseMessage(r, WM_MOUSEMOVE, in)};
}

std::vector<QueuedMessage> CookButton(const RawInput& in, const PointerButton& b) {
    auto& keys = State().keys.sync;
    ApplyModifiers(keys, b.mods, 0);
    uint8_t vk = ButtonKey(b.button);
    if (b.down) {
        keys[vk] |= kKeyDown;
    } else {
        keys[vk] &= static_cast<uint8_t>(~kKeyDown);
    }
    UINT down = ButtonDownMessage(b.button);
    UINT message = b.down ? down : down + 1;
    Routed r = Route(in.pos, message);
    if (!r.hwnd) return {};
    if (b.down && !State().focus.capture && !ActivateByClick(r, down)) return {};
    if (!AskCursor(r, message)) return {};
    if (b.down && IsDoubleClick(r, down, in)) message = down + 2;
    return {MouseMessage(r, message, in)};
}

// The wheel turns what has the keyboard: the focus window, else the active
// one; the pointer's place goes along in screen coordinates.
std::vector<QueuedMessage> CookWheel(const RawInput& in, const PointerWheel& w) {
    UserState& s = State();
    HWND target = LiveWindow(s.focus.focus) ? s.focus.focus : s.focus.active;
    if (!LiveWindow(target) || w.notches == 0) return {};
    ApplyModifiers(s.keys.sync, w.mods, 0);
    // A SHORT holds 273 notches either way.
    auto delta = static_cast<WPARAM>(static_cast<SHORT>(std::clamp(w.notches, -273, 273) * WHEEL_DELTA));
    return {{MSG{target, WM_MOUSEWHEEL, delta, MAKELONG(in.pos.x, in.pos.y), in.time, At(in.pos)}, {}}};
}

}  // namespace win16::user

using namespace win16::user;

extern "C" {

HWND WINAPI GetCapture(void) { return LiveWindow(State().focus.capture) ? State().focus.capture : 0; }

HWND WINAPI SetCapture(HWND hwnd) {
    HWND previous = GetCapture();
    if (previous && previous != hwnd) CancelCaptureOf(previous);
    State().focus.capture = LiveWindow(hwnd) ? hwnd : 0;
    return previous;
}

void WINAPI ReleaseCapture(void) {
    if (!State().focus.capture) return;
    State().focus.capture = 0;
    // The pointer may be over another window now.
    State().pointer.layoutChanged = true;
}

}  // extern "C"
