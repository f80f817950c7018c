#include "win16/kernel/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "win16/kernel/module_definition.h"

namespace win16::kernel {
namespace {

namespace fs = std::filesystem;

std::string FilePrefix(std::string_view moduleName) { return "win16-" + FileNameOfModule(moduleName); }

bool MakeDirectories(const fs::path& path) {
    fs::path part;
    for (const fs::path& element : path) {
        part /= element;
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

UniqueFd OpenLockFile(const fs::path& path) {
    return UniqueFd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
}

// True when a live process holds the lock of the instance file; a stale
// file (its owner gone) is removed.
bool HeldByLiveInstance(const fs::path& path) {
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!fd) return false;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK;
    ::unlink(path.c_str());
    return false;
}

bool AnyLiveInstance(const fs::path& directory, const std::string& prefix) {
    std::error_code error;   // a folder we cannot list shows no one
    bool live = false;
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix + ".") || !name.ends_with(".instance") ||
            name.size() <= prefix.size() + 1 + std::string_view(".instance").size()) {
            continue;
        }
        // Looks at every file, so that all stale ones go.
        if (HeldByLiveInstance(entry.path())) live = true;
    }
    return live;
}

}  // namespace

std::optional<InstanceLock> InstanceLock::Register(const fs::path& directory, std::string_view moduleName) {
    if (directory.empty() || !MakeDirectories(directory)) return std::nullopt;
    const std::string prefix = FilePrefix(moduleName);

    // Held by a starting instance for microseconds; a host that must not
    // wait on a stranger holding it for ever bounds its own start.
    const UniqueFd guard = OpenLockFile(directory / (prefix + ".lock"));
    if (!guard) return std::nullopt;
    while (::flock(guard.Get(), LOCK_EX) != 0) {
        if (errno != EINTR) return std::nullopt;
    }

    const bool others = AnyLiveInstance(directory, prefix);
    fs::path own = directory / (prefix + "." + std::to_string(::getpid()) + ".instance");
    UniqueFd fd = OpenLockFile(own);
    if (!fd || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return std::nullopt;
    // The guard is released as it closes, once this process is registered.
    return InstanceLock(std::move(fd), std::move(own), others);
}

std::optional<InstanceLock> InstanceLock::RegisterInFirst(const std::vector<fs::path>& places,
                                                          std::string_view moduleName) {
    for (const fs::path& place : places) {
        if (std::optional<InstanceLock> lock = Register(place, moduleName)) return lock;
    }
    return std::nullopt;
}

InstanceLock::InstanceLock(UniqueFd fd, fs::path path, bool othersRunning)
    : fd_(std::move(fd)), path_(std::move(path)), othersRunning_(othersRunning) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::move(other.fd_);
        path_ = std::move(other.path_);
        othersRunning_ = other.othersRunning_;
    }
    return *this;
}

InstanceLock::~InstanceLock() { Release(); }

void InstanceLock::Release() {
    if (!fd_) return;
    // Removed while still locked, so no one takes it for a stale file of a
    // live process.
    ::unlink(path_.c_str());
    fd_.Close();
}

std::optional<fs::path> PrivateTemporaryFolder() {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) return std::nullopt;
    const fs::path folder = base / ("win16-" + std::to_string(::geteuid()));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    // Not a link, ours, and closed to others: in a folder everyone shares,
    // anything else may be someone else's trap.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0) {
        return std::nullopt;
    }
    return folder;
}

}  // namespace win16::kernel
