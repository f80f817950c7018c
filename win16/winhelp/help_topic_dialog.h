// The small dialog Search and History open over the help window: a list of
// topic titles with Go To and Cancel.
#pragma once

#include <string>
#include <vector>

#include "windows.h"

namespace win16::winhelp {

inline constexpr int kTopicDialogListId = 100;

// Runs the dialog modally over `owner` with `rows`, row `chosen` chosen
// first; answers the row gone to, or -1 for Cancel (or a dialog that could
// not be made).
int ChooseTopic(HWND owner, const std::string& caption, std::vector<std::string> rows, int chosen);

}  // namespace win16::winhelp
