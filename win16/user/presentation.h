// What makes the screen a saver's, as presenting and drawing both see it.
#pragma once

#include "win16/user/window.h"

namespace win16::user {

// A visible top-most window over the whole screen makes it a saver's.
bool CoversScreen(const Window& w);
// It covers the screen with no other window shown: what it draws may be
// drawn by the display itself. A prompt or message over it is drawn on the
// client, and the saver's window with it until they go: where what the
// client draws meets what the display drew, the client's comes last.
bool DrawnByDisplay(const Window& w);

}  // namespace win16::user
