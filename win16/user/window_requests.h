// What the desktop's window manager asks of a top-level window, answered as
// the platform's own controls would answer it.
#pragma once

#include <vector>

#include "win16/input.h"
#include "win16/user/message_queue.h"

namespace win16::user {

// Close: the window gets the system command its system menu's Close sends,
// when that menu would let Close be chosen (a window that is disabled, as
// the owner of a modal dialog is, or whose Close is greyed, stays).
// Activate: the window becomes the active one; a disabled window's enabled
// dialog does in its place, as a click on the window would have it.
std::vector<QueuedMessage> CookWindowRequest(const RawInput& input, const WindowRequest& request);

}  // namespace win16::user
