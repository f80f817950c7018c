// A list of topic titles for the help engine's Search and History dialogs:
// one title a row in the dialog's font, the chosen row lit, a scroll bar of
// the help window's kind when the titles do not fit. The arrows, Page Up and
// Down, Home and End move the choice; a click chooses a row and a double
// click (or Enter, through the dialog) goes to it.
#pragma once

#include <string>
#include <vector>

#include "windows.h"

namespace win16::winhelp {

inline constexpr const char* kTopicListClass = "HelpTopicList";

void RegisterTopicListClass();

// Fills the list and chooses row `chosen` (kept in range).
void SetTopicListRows(HWND list, std::vector<std::string> rows, int chosen);
// The row chosen, or -1 for a window that is no such list or an empty one.
int TopicListChoice(HWND list);
// The first row in view (for tests and the scroll bar), or -1.
int TopicListTop(HWND list);

}  // namespace win16::winhelp
