// The tick count and the calendar time, from the backend's clocks.
#include "win16/core/core.h"
#include "windows.h"

extern "C" {

DWORD WINAPI GetTickCount(void) {
    if (!win16::core::Running()) return 0;
    // Wraps after 49.7 days, as the platform's does.
    return static_cast<DWORD>(win16::core::CurrentBackend().NowMs());
}

DWORD WINAPI GetCurrentTime(void) { return GetTickCount(); }

DWORD WINAPI GetCalendarTime(void) {
    if (!win16::core::Running()) return 0;
    return static_cast<DWORD>(win16::core::CurrentBackend().CalendarSeconds());
}

}  // extern "C"
