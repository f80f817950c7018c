// Going from topic to topic in the help window: every visit recorded for
// Back and History, Contents, Search and History's dialog, and the buttons
// greyed while they have nowhere to go.
#pragma once

#include "win16/winhelp/help_view.h"
#include "windows.h"

namespace win16::winhelp {

// Shows the topic from its top, the caption naming it; `visit` records it
// for Back and History (Back itself does not). False for no such topic.
bool GoTo(HWND hwnd, HelpView& view, DWORD context, bool visit);
// A button or menu command of the window.
void Command(HWND hwnd, HelpView& view, WPARAM id);
// A button's letter pressed without Alt, as the button itself.
void ButtonLetter(HWND hwnd, WPARAM ch);

}  // namespace win16::winhelp
