/*
 * Tries the name as spelled and lists the folder only when that fails; keeping the smallest match
 * makes the result independent of listing order.
 */
#include "win16/kernel/folder_lookup.h"

#include <system_error>

#include "win16/kernel/charset_1252.h"

namespace win16::kernel {

namespace fs = std::filesystem;

std::optional<fs::path> FindInFolderIgnoringCase(const fs::path& folder, std::string_view name) {
    if (folder.empty() || name.empty()) return std::nullopt;
    std::error_code error;   // an unreadable folder has no names to find
    fs::path exact = folder / name;
    // symlink_status does not follow links, so a link whose target is gone still counts as an
    // existing name.
    if (fs::exists(fs::symlink_status(exact, error))) return exact;
    std::optional<fs::path> best;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        fs::path candidate = it->path().filename();
        if (EqualIgnoringCase1252(candidate.native(), name) && (!best || candidate.native() < best->native()))
            best = std::move(candidate);
    }
    if (!best) return std::nullopt;
    return folder / *best;
}

}  // namespace win16::kernel
