// Where a profile file name leads.
#pragma once

#include <filesystem>
#include <string_view>

namespace win16::kernel::profile {

// A bare name (no '/') lives in the Windows directory; any other name is a
// path used as it stands.
bool IsBareName(std::string_view name);

// The path of the file a name means. The file systems of the platform we
// replace ignore case, so a bare name finds an existing file whose name
// differs only in case (the first such name in byte order, should there be
// several); a file that does not exist yet is named as given.
std::filesystem::path ResolvePath(std::string_view name);

}  // namespace win16::kernel::profile
