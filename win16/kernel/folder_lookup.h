// Finding a file by name as the file systems of the platform we replace do:
// without regard to case.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace win16::kernel {

// The entry of `folder` that `name` means: the exact name when it exists,
// else the first name in byte order that differs from it only in case
// (Windows-1252 folding); nothing when there is none or the folder cannot
// be read.
std::optional<std::filesystem::path> FindInFolderIgnoringCase(const std::filesystem::path& folder,
                                                              std::string_view name);

}  // namespace win16::kernel
