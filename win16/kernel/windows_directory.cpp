// The Windows directory: where control.ini and every other bare profile name
// live. It is worked out afresh at each call, so that a change of the
// platform's options or of the environment between runs takes effect.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "win16/core/core.h"
#include "win16/kernel/kernel.h"

namespace win16::kernel {
namespace {

namespace fs = std::filesystem;

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string Below(const std::string& base, const fs::path& rest) {
    return (fs::path(WithoutTrailingSlashes(base)) / rest).string();
}

std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return ".";   // no home at all: the working directory
}

std::string CurrentWindowsDirectory() {
    if (core::Running() && !core::CurrentOptions().windowsDirectory.empty())
        return WithoutTrailingSlashes(core::CurrentOptions().windowsDirectory);
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return Below(config, ModuleFolderName());
    return Below(HomeDirectory(), fs::path(".config") / ModuleFolderName());
}

}  // namespace

// Each module has a folder of its own, named after it; without a running
// module (or a name) the platform's.
std::string ModuleFolderName() {
    if (core::Running() && !Definition().name.empty()) return FileNameOfModule(Definition().name);
    return "win16";
}

const std::string& WindowsDirectory() {
    static std::string directory;
    std::string now = CurrentWindowsDirectory();
    if (now != directory) directory = std::move(now);
    return directory;
}

}  // namespace win16::kernel

// The length copied, without the NUL; when the buffer is too small, nothing
// is copied and the result is the size the buffer needs, NUL included.
extern "C" UINT WINAPI GetWindowsDirectory(LPSTR lpszSysPath, UINT cbSysPath) {
    const std::string& directory = win16::kernel::WindowsDirectory();
    if (directory.size() >= 0xFFFF) return 0;   // cannot be told in 16 bits
    const UINT length = static_cast<UINT>(directory.size());
    if (!lpszSysPath || cbSysPath <= length) return length + 1;
    std::memcpy(lpszSysPath, directory.c_str(), directory.size() + 1);
    return length;
}
