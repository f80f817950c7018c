#include "win16/kernel/profile_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace win16::kernel::profile {
namespace {

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd() { Close(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now, reporting the error a deferred write may show only here.
    bool Close() {
        if (fd_ < 0) return true;
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// A temporary file that goes away unless it has been renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!committed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& Path() const { return path_; }
    void Commit() { committed_ = true; }

private:
    std::string path_;
    bool committed_ = false;
};

struct Place {
    std::string folder;
    std::string name;
};

Place Split(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string Join(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    path.append(name);
    return path;
}

// A symbolic link is followed, so that the file it names is replaced and the
// link stays a link.
std::string RealTarget(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

std::string TemporaryPrefix(const Place& place) { return "." + place.name + ".tmp"; }
constexpr size_t kTemporarySuffix = 6;   // mkstemp's XXXXXX

void RemoveStaleTemporaries(const Place& place) {
    const std::string prefix = TemporaryPrefix(place);
    std::error_code error;   // what cannot be listed or removed stays; it harms no one
    for (const auto& entry : std::filesystem::directory_iterator(place.folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + kTemporarySuffix && name.starts_with(prefix))
            std::filesystem::remove(entry.path(), error);
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) ::fsync(dir.Get());
}

// Puts `bytes` in place of the file through a temporary file in its folder.
// `old` is the file being replaced, whose mode (and owner, when we may) the
// new one keeps; a new file is private to its user.
bool Replace(const Place& place, const std::string& target, std::string_view bytes, const struct stat* old) {
    std::string pattern = Join(place.folder, TemporaryPrefix(place) + std::string(kTemporarySuffix, 'X'));
    UniqueFd fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!fd) return false;
    TemporaryFile temporary(pattern);
    if (!WriteAll(fd.Get(), bytes)) return false;
    if (old) {
        if (::fchmod(fd.Get(), old->st_mode & 07777) != 0) return false;
        // Root editing a user's file gives it back to the user; failing that,
        // the file is ours, which is no reason to refuse the write.
        if (::geteuid() == 0 && old->st_uid != 0 && ::fchown(fd.Get(), old->st_uid, old->st_gid) != 0) {
        }
    }
    if (::fsync(fd.Get()) != 0 || !fd.Close()) return false;
    if (::rename(temporary.Path().c_str(), target.c_str()) != 0) return false;
    temporary.Commit();
    SyncFolder(place.folder);
    return true;
}

}  // namespace

FileText ReadFile(const std::string& path) {
    // Non-blocking, so that a FIFO in the file's place cannot hang us.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return {missing ? FileText::Status::Missing : FileText::Status::Unreadable, {}};
    }
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return {FileText::Status::Unreadable, {}};
    FileText file{FileText::Status::Read, {}};
    file.bytes.resize(static_cast<size_t>(st.st_size));
    size_t length = 0;
    for (;;) {
        if (length == file.bytes.size()) file.bytes.resize(length + 4096);   // the file grew
        const ssize_t n = ::read(fd.Get(), file.bytes.data() + length, file.bytes.size() - length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {FileText::Status::Unreadable, {}};
        if (n == 0) break;
        length += static_cast<size_t>(n);
    }
    file.bytes.resize(length);
    return file;
}

bool UpdateFile(const std::string& path, const Edit& edit) {
    const std::string target = RealTarget(path);
    const Place place = Split(target);
    UniqueFd lock(::open(Join(place.folder, "." + place.name + ".lock").c_str(),
                         O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock) return false;
    while (::flock(lock.Get(), LOCK_EX) != 0)
        if (errno != EINTR) return false;

    RemoveStaleTemporaries(place);
    const FileText current = ReadFile(target);
    if (current.status == FileText::Status::Unreadable) return false;
    struct stat old;
    const bool exists = current.status == FileText::Status::Read && ::stat(target.c_str(), &old) == 0;
    // Replacing needs only the folder to be writable; a file we may not
    // write stays as it is all the same.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;

    const std::optional<std::string> next = edit(current.bytes);
    if (!next) return true;
    return Replace(place, target, *next, exists ? &old : nullptr);
}

}  // namespace win16::kernel::profile
