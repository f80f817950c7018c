/*
 * Finds a help file by its plain name in a fixed list of folders and reads its bytes. FindHelpFile
 * checks the name before it touches a folder, and the first folder with a matching regular file
 * wins. ReadHelpFile only loads; the text is checked by ParseHelpFile.
 */
#include "win16/winhelp/help_folders.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "win16/kernel/folder_lookup.h"
#include "win16/kernel/kernel.h"
#include "win16/winhelp/help_file.h"

namespace win16::winhelp {
namespace {

namespace fs = std::filesystem;

// An unreadable link gives an empty path, and HelpFolders then leaves out both folders derived
// from it.
fs::path ExecutableFolder() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path{} : exe.parent_path();
}

bool IsRegularFile(const fs::path& p) {
    std::error_code error;
    return fs::is_regular_file(p, error);
}

std::optional<fs::path> InFolder(const fs::path& folder, std::string_view name) {
    std::optional<fs::path> found = kernel::FindInFolderIgnoringCase(folder, name);
    // A directory or other special file of the right name does not count, so the search goes on to
    // the next folder.
    if (found && IsRegularFile(*found)) return found;
    return std::nullopt;
}

}  // namespace

bool IsPlainHelpFileName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    if (name.find_first_of("/\\:") != std::string_view::npos) return false;
    // Refuses two dots anywhere, so a name like "a..hlp" is turned down as well.
    return name.find("..") == std::string_view::npos;
}

std::vector<std::string> HelpFolders() {
    std::vector<std::string> folders;
    if (!kernel::WindowsDirectory().empty()) folders.push_back(kernel::WindowsDirectory());
    fs::path exe = ExecutableFolder();
    if (!exe.empty()) {
        folders.push_back(exe.string());
        folders.push_back((exe.parent_path() / "share" / kernel::ModuleFolderName()).string());
    }
    return folders;
}

std::optional<std::string> FindHelpFile(std::string_view name) {
    if (!IsPlainHelpFileName(name)) return std::nullopt;
    for (const std::string& folder : HelpFolders()) {
        if (auto found = InFolder(folder, name)) return found->string();
    }
    return std::nullopt;
}

std::optional<std::string> ReadHelpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    // The last short read fails yet still delivers bytes. A file of 5000 bytes gives 4096, then
    // 904 with the stream failed, then 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<size_t>(in.gcount()));
        // Checked after each chunk, so an oversized file is dropped early instead of being read
        // whole.
        if (bytes.size() > kMaxHelpFileBytes) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace win16::winhelp
