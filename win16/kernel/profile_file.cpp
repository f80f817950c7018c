#include "win16/kernel/profile_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "win16/kernel/unique_fd.h"

namespace win16::kernel::profile {
namespace {

namespace fs = std::filesystem;

// A temporary file that goes away unless it has been renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!committed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const fs::path& Path() const { return path_; }
    void Commit() { committed_ = true; }

private:
    fs::path path_;
    bool committed_ = false;
};

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// A symbolic link is followed only to a regular file of our own, which is
// replaced while the link stays a link. A link that leads nowhere, to a
// device or folder, or to another user's file is refused: a write through it
// would put the settings somewhere the user never meant them to be.
std::optional<fs::path> WritableTarget(const fs::path& path) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path real = fs::canonical(path, error);
    if (error) return std::nullopt;
    struct stat st;
    if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return std::nullopt;
    return real;
}

// The read-only attribute of the platform we re-create stopped every writer;
// a file whose owner may not write it is read-only in that sense, for root
// too. Otherwise the effective user's own right to write it decides.
bool MayRewrite(const fs::path& file, const struct stat& st) {
    if ((st.st_mode & S_IWUSR) == 0) return false;
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
}

std::string TemporaryPrefix(const fs::path& file) { return "." + file.filename().string() + ".tmp"; }
constexpr size_t kTemporarySuffix = 6;   // mkstemp's XXXXXX

void RemoveStaleTemporaries(const fs::path& file) {
    const std::string prefix = TemporaryPrefix(file);
    std::error_code error;   // what cannot be listed or removed stays; it harms no one
    for (const auto& entry : fs::directory_iterator(FolderOf(file), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + kTemporarySuffix && name.starts_with(prefix))
            fs::remove(entry.path(), error);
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

void SyncFolder(const fs::path& folder) {
    UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) ::fsync(dir.Get());
}

// Puts `head` and `bytes` in place of the file through a temporary file in
// its folder. The new file is private to its owner (0600) whatever the old
// one's mode was: the platform cannot tell which values are secrets, and
// control.ini holds the encoded password. `old` is the file being replaced,
// whose owner the new one keeps when root rewrites a user's file.
bool Replace(const fs::path& target, std::string_view head, std::string_view bytes, const struct stat* old) {
    std::string pattern = (FolderOf(target) / (TemporaryPrefix(target) + std::string(kTemporarySuffix, 'X'))).string();
    UniqueFd fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!fd) return false;
    TemporaryFile temporary(pattern);
    if (!WriteAll(fd.Get(), head) || !WriteAll(fd.Get(), bytes)) return false;
    if (::fchmod(fd.Get(), kPrivateFileMode) != 0) return false;
    // Root editing a user's file gives it back to the user; failing that,
    // the file is ours, which is no reason to refuse the write.
    if (old && ::geteuid() == 0 && old->st_uid != 0 && ::fchown(fd.Get(), old->st_uid, old->st_gid) != 0) {
    }
    if (::fsync(fd.Get()) != 0 || !fd.Close()) return false;
    if (::rename(temporary.Path().c_str(), target.c_str()) != 0) return false;
    temporary.Commit();
    SyncFolder(FolderOf(target));
    return true;
}

FileText Unreadable(int error) { return {FileText::Status::Unreadable, {}, false, error}; }
FileText TooLarge() { return {FileText::Status::TooLarge, {}, false, 0}; }

}  // namespace

FileText ReadFile(const fs::path& path) {
    // Non-blocking, so that a FIFO in the file's place cannot hang us.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return Unreadable(errno);
    }
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0) return Unreadable(errno);
    if (!S_ISREG(st.st_mode)) return Unreadable(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    if (static_cast<uintmax_t>(st.st_size) > kMaxProfileBytes) return TooLarge();
    FileText file{FileText::Status::Read, {}, false, 0};
    // One byte more than the size shows the end at once; reading up to one
    // byte past the cap shows a file that grew past it meanwhile.
    file.bytes.resize(static_cast<size_t>(st.st_size) + 1);
    size_t length = 0;
    for (;;) {
        if (length == file.bytes.size()) {
            if (length > kMaxProfileBytes) return TooLarge();
            file.bytes.resize(std::min(2 * length, kMaxProfileBytes + 1));
        }
        const ssize_t n = ::read(fd.Get(), file.bytes.data() + length, file.bytes.size() - length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Unreadable(errno);
        if (n == 0) break;
        length += static_cast<size_t>(n);
    }
    if (length > kMaxProfileBytes) return TooLarge();
    file.bytes.resize(length);
    if (file.bytes.starts_with(kUtf8ByteOrderMark)) {
        file.bytes.erase(0, kUtf8ByteOrderMark.size());
        file.byteOrderMark = true;
    }
    return file;
}

bool UpdateFile(const fs::path& path, const Edit& edit) {
    const std::optional<fs::path> writable = WritableTarget(path);
    if (!writable) return false;
    const fs::path& target = *writable;
    const fs::path lockPath = FolderOf(target) / ("." + target.filename().string() + ".lock");
    UniqueFd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock) return false;
    while (::flock(lock.Get(), LOCK_EX) != 0)
        if (errno != EINTR) return false;

    RemoveStaleTemporaries(target);
    const FileText current = ReadFile(target);
    if (current.status == FileText::Status::Unreadable || current.status == FileText::Status::TooLarge) return false;
    struct stat old;
    const bool exists = current.status == FileText::Status::Read && ::stat(target.c_str(), &old) == 0;
    // Replacing needs only the folder to be writable; a file we may not
    // write stays as it is all the same.
    if (exists && !MayRewrite(target, old)) return false;

    const std::optional<std::string> next = edit(current.bytes);
    // A write that changes no byte still leaves the file private.
    const bool isPrivate = !exists || (old.st_mode & 07777) == kPrivateFileMode;
    if (!next && isPrivate) return true;
    const std::string_view text = next ? std::string_view(*next) : std::string_view(current.bytes);
    const std::string_view head = current.byteOrderMark ? kUtf8ByteOrderMark : std::string_view();
    // A file this write would make too large is a file the next read refuses.
    if (head.size() + text.size() > kMaxProfileBytes) return false;
    return Replace(target, head, text, exists ? &old : nullptr);
}

}  // namespace win16::kernel::profile
