// Sending, posting, getting and dispatching messages.
#include "win16/core/core.h"
#include "win16/user/timers.h"
#include "win16/user/user_state.h"

namespace win16::user {
namespace {

constexpr HWND kBroadcast = 0xFFFF;

// A null procedure falls back to DefWindowProc, so a window without one still gets the default
// handling.
LRESULT CallProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
}

// The callback of a WM_TIMER, when it belongs to a timer that still runs.
TIMERPROC TimerCallback(const MSG& m) {
    auto proc = ProcFrom<TIMERPROC>(m.lParam);
    if (!proc) return nullptr;
    // The lParam alone is not enough to call through: a WM_TIMER can still be queued after its
    // timer has ended. Window, id and procedure must all match a running timer.
    for (const Timer& t : State().timers.timers) {
        if (t.hwnd == m.hwnd && t.id == m.wParam && t.proc == proc) return proc;
    }
    return nullptr;
}

}  // namespace
}  // namespace win16::user

using namespace win16::user;

extern "C" {

LRESULT WINAPI SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (hwnd == kBroadcast) {
        // Handlers may destroy windows during the loop, so each handle goes through the LiveWindow
        // check of the nested call. The answers are dropped.
        for (HWND h : TopLevelWindows()) SendMessage(h, uMsg, wParam, lParam);
        return 0;
    }
    Window* w = LiveWindow(hwnd);
    if (!w) return 0;
    return CallProc(w->proc, hwnd, uMsg, wParam, lParam);
}

BOOL WINAPI PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (hwnd == kBroadcast) {
        for (HWND h : TopLevelWindows()) AppendMessage(StampedMessage(h, uMsg, wParam, lParam));
        return TRUE;
    }
    // Handle 0 is let through and queues a message that belongs to no window; only a nonzero
    // handle without a live window fails.
    if (hwnd && !LiveWindow(hwnd)) return FALSE;
    AppendMessage(StampedMessage(hwnd, uMsg, wParam, lParam));
    return TRUE;
}

void WINAPI PostQuitMessage(int nExitCode) {
    MessageQueue& q = State().queue;
    // Quitting is a flag and not a queue entry, so a second call just replaces the exit code.
    q.quitPending = true;
    q.quitCode = nExitCode;
}

BOOL WINAPI GetMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax) {
    MessageFilter filter{hwnd, uMsgFilterMin, uMsgFilterMax};
    MSG m{};
    while (!Retrieve(m, filter, true)) GoIdle(filter);
    if (lpmsg) *lpmsg = m;
    return m.message != WM_QUIT;
}

BOOL WINAPI PeekMessage(LPMSG lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove) {
    MSG m{};
    // Only the PM_REMOVE bit is looked at. Without it the caller gets a copy and the message stays
    // queued.
    if (Retrieve(m, MessageFilter{hwnd, uFilterFirst, uFilterLast}, (fuRemove & PM_REMOVE) != 0)) {
        if (lpmsg) *lpmsg = m;
        return TRUE;
    }
    // The task found nothing to do: what it drew is shown now.
    PresentIfChanged();
    return FALSE;
}

BOOL WINAPI WaitMessage(void) {
    // An all-zero filter accepts whatever comes, and the message is left in place for the next
    // GetMessage or PeekMessage.
    MessageFilter any{};
    MSG m{};
    while (!Retrieve(m, any, false)) GoIdle(any);
    return TRUE;
}

LONG WINAPI DispatchMessage(const MSG FAR* lpmsg) {
    if (!lpmsg) return 0;
    // A WM_TIMER with a callback never reaches the window procedure, even when TimerCallback
    // rejects it: it is dropped with 0.
    if (lpmsg->message == WM_TIMER && lpmsg->lParam) {
        if (TIMERPROC proc = TimerCallback(*lpmsg)) {
            proc(lpmsg->hwnd, WM_TIMER, lpmsg->wParam, static_cast<DWORD>(win16::core::CurrentBackend().NowMs()));
        }
        return 0;
    }
    Window* w = LiveWindow(lpmsg->hwnd);
    if (!w) return 0;
    return CallProc(w->proc, lpmsg->hwnd, lpmsg->message, lpmsg->wParam, lpmsg->lParam);
}

LRESULT WINAPI CallWindowProc(WNDPROC wndprcPrev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // The value may be a real pointer or a LONG from GetWindowLong cast to one. If it resolves to
    // null the call returns 0, without CallProc's fallback to DefWindowProc.
    WNDPROC proc = ResolveProc(wndprcPrev);
    if (!proc) return 0;
    return CallProc(proc, hwnd, uMsg, wParam, lParam);
}

// Only a message sent by another task counts; this task is the only one.
BOOL WINAPI InSendMessage(void) { return FALSE; }

DWORD WINAPI GetMessagePos(void) { return State().queue.lastPos; }

LONG WINAPI GetMessageTime(void) { return State().queue.lastTime; }

}  // extern "C"
