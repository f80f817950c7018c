/*
 * Keeps a list of timers in the shared USER state and makes WM_TIMER messages from it on request;
 * nothing here runs by itself. SetTimer adds an entry or re-arms the one with the same window and
 * identifier. TakeDueTimer then picks the longest overdue entry and moves its due time on, while
 * NextTimerDeadline tells how long nothing will fall due.
 */
#include "win16/user/timers.h"

#include <algorithm>

#include "win16/core/core.h"
#include "win16/user/user_state.h"

namespace win16::user {
namespace {

uint64_t Now() { return core::CurrentBackend().NowMs(); }

bool Accepts(const MessageFilter& filter, const Timer& t) { return filter.Accepts(t.hwnd, WM_TIMER); }

// The pointer leads into the vector, so it holds only until a timer is added or erased.
Timer* Find(HWND hwnd, UINT id) {
    auto& timers = State().timers.timers;
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    return it == timers.end() ? nullptr : &*it;
}

// A window-less timer gets an identifier that no other one has.
UINT FreshId() {
    TimerTable& t = State().timers;
    for (;;) {
        UINT id = t.nextFreeId++;
        // The counter wraps past 0, which means "no identifier", and the loop then skips numbers
        // still in use.
        if (t.nextFreeId == 0) t.nextFreeId = 1;
        if (id != 0 && !Find(0, id)) return id;
    }
}

}  // namespace

void KillWindowTimers(HWND hwnd) {
    std::erase_if(State().timers.timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

std::optional<MSG> TakeDueTimer(const MessageFilter& filter, bool remove) {
    uint64_t now = Now();
    Timer* due = nullptr;
    for (Timer& t : State().timers.timers) {
        // The strict comparison leaves ties to the timer that comes first in the list.
        if (t.due <= now && Accepts(filter, t) && (!due || t.due < due->due)) due = &t;
    }
    if (!due) return std::nullopt;
    // When `remove` is false the timer stays due, and the next call finds it again.
    MSG m = StampedMessage(due->hwnd, WM_TIMER, due->id, ProcValue(due->proc));
    // However late it is, it ticks once and starts its next period now.
    if (remove) due->due = now + due->period;
    return m;
}

std::optional<uint64_t> NextTimerDeadline(const MessageFilter& filter) {
    std::optional<uint64_t> next;
    for (const Timer& t : State().timers.timers) {
        if (Accepts(filter, t) && (!next || t.due < *next)) next = t.due;
    }
    return next;
}

}  // namespace win16::user

using namespace win16::user;

extern "C" {

UINT WINAPI SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc) {
    if (win16::core::Fails("SetTimer")) return 0;
    if (hwnd && !LiveWindow(hwnd)) return 0;
    UINT period = std::max<UINT>(uTimeout, kShortestTimerMs);
    uint64_t due = win16::core::CurrentBackend().NowMs() + period;
    // Without a window, the caller's identifier counts only if it names an existing timer, which
    // is then re-armed; otherwise a new one is chosen.
    if (!hwnd && (idTimer == 0 || !Find(0, idTimer))) idTimer = FreshId();
    if (Timer* existing = Find(hwnd, idTimer)) {
        existing->period = period;
        existing->proc = tmprc;
        existing->due = due;
    } else {
        State().timers.timers.push_back(Timer{hwnd, idTimer, period, tmprc, due});
    }
    // A window's timer may have identifier 0, but returning 0 would read as failure.
    return idTimer ? idTimer : 1;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT idTimer) {
    auto& timers = State().timers.timers;
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == idTimer; });
    if (it == timers.end()) return FALSE;
    timers.erase(it);
    return TRUE;
}

}  // extern "C"
