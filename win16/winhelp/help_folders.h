// Where help files are found: the Windows directory first, then the data
// folder of the build tree (next to the executable) or of the installation
// (<prefix>/share/<module> beside <prefix>/bin, the module's NAME in lower
// case).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::winhelp {

// A help file is named, never given as a path: no slash or backslash, no
// "..", no drive colon, nothing empty.
bool IsPlainHelpFileName(std::string_view name);

// The folders searched, in order.
std::vector<std::string> HelpFolders();

// The first folder's file of that name (exactly, or else without regard to
// case); nothing for a name that is not plain or a file that is not there.
std::optional<std::string> FindHelpFile(std::string_view name);

// The file's bytes; nothing when it cannot be read or is too large.
std::optional<std::string> ReadHelpFile(const std::string& path);

}  // namespace win16::winhelp
