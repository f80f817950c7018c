/*
 * Owns the single USER state and sets it up, drops it and counts what it holds. Initialise needs a
 * working backend, since the desktop window takes its size from the screen.
 */
#include "win16/core/core.h"
#include "win16/user/controls/control_classes.h"
#include "win16/user/user.h"
#include "win16/user/user_state.h"

namespace win16::user {

UserState& State() {
    static UserState state;
    return state;
}

void Initialise() {
    // The reset comes first, or it would wipe out the desktop and control classes made below.
    State() = UserState{};
    ISize size = core::CurrentBackend().ScreenSize();
    IRect screen{0, 0, size.width, size.height};
    CreateDesktop(State().windows, screen);
    State().cursor.current = LoadCursor(0, IDC_ARROW);
    RegisterControlClasses();
}

// Nothing is sent to the task's windows: they simply cease to be.
void Shutdown() { State() = UserState{}; }

void Account(Accounting& a) {
    UserState& s = State();
    a.windows = s.windows.Count();
    a.windowClasses = 0;
    // System classes, like the caret's blink timer below, are not charged to the task.
    for (const auto& c : s.classes) a.windowClasses += c->system ? 0 : 1;
    a.timers = 0;
    for (const Timer& t : s.timers.timers) a.timers += IsCaretBlinkTimer(t) ? 0 : 1;
    a.hooks = InstalledHooks();
}

}  // namespace win16::user
