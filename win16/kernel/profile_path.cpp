#include "win16/kernel/profile_path.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "win16/kernel/charset_1252.h"
#include "win16/kernel/kernel.h"

namespace win16::kernel::profile {
namespace {

std::optional<std::string> FindIgnoringCase(const std::string& folder, std::string_view name) {
    std::error_code error;   // an unreadable folder has no names to find
    std::optional<std::string> best;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string candidate = entry.path().filename().string();
        if (EqualIgnoringCase1252(candidate, name) && (!best || candidate < *best)) best = std::move(candidate);
    }
    return best;
}

}  // namespace

bool IsBareName(std::string_view name) { return name.find('/') == std::string_view::npos; }

std::string ResolvePath(std::string_view name) {
    if (!IsBareName(name)) return std::string(name);
    const std::string& folder = WindowsDirectory();
    const std::string exact = folder + "/" + std::string(name);
    struct stat st;
    if (::lstat(exact.c_str(), &st) == 0) return exact;
    if (const std::optional<std::string> found = FindIgnoringCase(folder, name)) return folder + "/" + *found;
    return exact;
}

}  // namespace win16::kernel::profile
