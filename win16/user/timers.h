// Timers: due times on the monotonic clock, turned into WM_TIMER when the
// queue has nothing else, one message per due timer however late it is.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "win16/user/message_queue.h"
#include "windows.h"

namespace win16::user {

// The shortest period: 55 ms, the PC clock tick of the platform we replace.
inline constexpr UINT kShortestTimerMs = 55;

struct Timer {
    HWND hwnd = 0;
    UINT id = 0;
    UINT period = 0;
    TIMERPROC proc = nullptr;
    uint64_t due = 0;
};

struct TimerTable {
    std::vector<Timer> timers;   // in the order they were set
    UINT nextFreeId = 1;         // for window-less timers
};

void KillWindowTimers(HWND hwnd);
// The WM_TIMER of the first due timer that the filter lets through; when
// `remove` is set the timer starts its next period from now.
std::optional<MSG> TakeDueTimer(const MessageFilter& filter, bool remove);
// When the next timer that the filter lets through falls due.
std::optional<uint64_t> NextTimerDeadline(const MessageFilter& filter);

}  // namespace win16::user
