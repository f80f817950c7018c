#include "win16/kernel/instance_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "win16/kernel/module_definition.h"

namespace win16::kernel {
namespace {

// A file descriptor closed on scope exit.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    int Take() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

std::string FilePrefix(std::string_view moduleName) { return "win16-" + FileNameOfModule(moduleName); }

bool MakeDirectories(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// True when a live process holds the lock of the instance file; a stale
// file (its owner gone) is removed.
bool HeldByLiveInstance(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (fd.Get() < 0) return false;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK;
    ::unlink(path.c_str());
    return false;
}

bool AnyLiveInstance(const std::string& directory, const std::string& prefix) {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return false;
    bool live = false;
    const std::string_view suffix = ".instance";
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name.size() <= prefix.size() + 1 + suffix.size() || !name.starts_with(prefix) ||
            name[prefix.size()] != '.' || !name.ends_with(suffix)) {
            continue;
        }
        // Looks at every file, so that all stale ones go.
        if (HeldByLiveInstance(directory + "/" + std::string(name))) live = true;
    }
    ::closedir(dir);
    return live;
}

}  // namespace

std::optional<InstanceLock> InstanceLock::Register(const std::string& directory, std::string_view moduleName) {
    if (directory.empty() || !MakeDirectories(directory)) return std::nullopt;
    const std::string prefix = FilePrefix(moduleName);

    Fd guard(::open((directory + "/" + prefix + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (guard.Get() < 0) return std::nullopt;
    while (::flock(guard.Get(), LOCK_EX) != 0) {
        if (errno != EINTR) return std::nullopt;
    }

    bool others = AnyLiveInstance(directory, prefix);
    std::string own = directory + "/" + prefix + "." + std::to_string(::getpid()) + ".instance";
    Fd fd(::open(own.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.Get() < 0 || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return std::nullopt;
    // The guard is released as it closes, once this process is registered.
    return InstanceLock(fd.Take(), std::move(own), others);
}

InstanceLock::InstanceLock(int fd, std::string path, bool othersRunning)
    : fd_(fd), path_(std::move(path)), othersRunning_(othersRunning) {}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), othersRunning_(other.othersRunning_) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        othersRunning_ = other.othersRunning_;
    }
    return *this;
}

InstanceLock::~InstanceLock() { Release(); }

void InstanceLock::Release() {
    if (fd_ < 0) return;
    // Removed while still locked, so no one takes it for a stale file of a
    // live process.
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

}  // namespace win16::kernel
