// Everything USER holds while the platform runs, in one place so that
// Shutdown forgets it all at once.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "win16/backend.h"
#include "win16/user/caret.h"
#include "win16/user/hooks.h"
#include "win16/user/input_state.h"
#include "win16/user/menus/menu.h"
#include "win16/user/message_queue.h"
#include "win16/user/proc_values.h"
#include "win16/user/timers.h"
#include "win16/user/window.h"

namespace win16::user {

struct DisplayDC {
    HWND hwnd = 0;
    bool paint = false;   // from BeginPaint
};

struct UserState {
    WindowTable windows;
    std::vector<std::unique_ptr<WindowClass>> classes;
    std::vector<std::string> atoms;   // atom 0xC000 + i
    MessageQueue queue;
    TimerTable timers;
    HookChain hooks;
    KeyboardState keys;
    PointerState pointer;
    FocusState focus;
    CursorState cursor;
    ProcValues procs;
    MenuTable menus;
    std::unordered_map<HDC, DisplayDC> dcs;
    CaretState caret;
    bool layoutChanged = true;   // for the next Present
    Region desktopUnpainted;     // uncovered since, painted before the next Present
    std::vector<TopLevelWindow> shown;   // the last Present's windows, kept to be filled again
    // The backend ended the task from inside its wait for input (the
    // headless driver does, by unwinding it): the loops that unwind send
    // nothing more to its windows.
    bool taskEnding = false;
};

UserState& State();

}  // namespace win16::user
