#include "win16/kernel/profile_path.h"

#include <filesystem>
#include <optional>

#include "win16/kernel/charset_1252.h"
#include "win16/kernel/kernel.h"

namespace win16::kernel::profile {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> FindIgnoringCase(const fs::path& folder, std::string_view name) {
    std::error_code error;   // an unreadable folder has no names to find
    std::optional<fs::path> best;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        fs::path candidate = entry.path().filename();
        if (EqualIgnoringCase1252(candidate.native(), name) && (!best || candidate.native() < best->native()))
            best = std::move(candidate);
    }
    return best;
}

}  // namespace

bool IsBareName(std::string_view name) { return name.find('/') == std::string_view::npos; }

fs::path ResolvePath(std::string_view name) {
    if (!IsBareName(name)) return fs::path(name);
    const fs::path folder = WindowsDirectory();
    const fs::path exact = folder / name;
    std::error_code error;
    if (fs::exists(fs::symlink_status(exact, error))) return exact;
    if (std::optional<fs::path> found = FindIgnoringCase(folder, name)) return folder / *found;
    return exact;
}

}  // namespace win16::kernel::profile
