/*
 * Maps a profile name to a path: one with a slash passes through unchanged, a bare one is looked
 * up in the Windows directory, ignoring case.
 */
#include "win16/kernel/profile_path.h"

#include <filesystem>
#include <optional>

#include "win16/kernel/folder_lookup.h"
#include "win16/kernel/kernel.h"

namespace win16::kernel::profile {
namespace fs = std::filesystem;

bool IsBareName(std::string_view name) { return name.find('/') == std::string_view::npos; }

fs::path ResolvePath(std::string_view name) {
    if (!IsBareName(name)) return fs::path(name);
    const fs::path folder = WindowsDirectory();
    return FindInFolderIgnoringCase(folder, name).value_or(folder / name);
}

}  // namespace win16::kernel::profile
