// Profile files on disk: whole-file reads, and writes that are atomic and
// serialised across processes.
//
// A write takes an exclusive flock on ".<name>.lock" beside the file (the
// file itself is replaced at each write, so it cannot carry the lock), reads
// the file afresh, and puts the edited text in place through a temporary
// ".<name>.tmpXXXXXX" in the same folder: write, fsync, rename, fsync of the
// folder. A reader sees the old file or the new one, never a torn one, and
// two writers never lose each other's keys. Temporary files left by a writer
// that died are removed by the next writer: while the lock is held, no other
// live writer can own one.
//
// A file larger than kMaxProfileBytes is neither read nor rewritten, so that
// nothing in it is lost and no damaged or hostile file costs the memory or
// time of its size. A UTF-8 byte-order mark at its start is not part of the
// text; a file that had one keeps it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace win16::kernel::profile {

inline constexpr size_t kMaxProfileBytes = 1 << 20;   // 1 MiB
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// Every file a write leaves behind is readable and writable by its owner
// alone.
inline constexpr unsigned kPrivateFileMode = 0600;

struct FileText {
    enum class Status { Read, Missing, Unreadable, TooLarge };
    Status status = Status::Missing;
    std::string bytes;           // without the byte-order mark
    bool byteOrderMark = false;
    int error = 0;               // errno, for an unreadable file
};

// Reads a regular file whole. A folder, a device or a file we may not read is
// Unreadable; a path that leads nowhere is Missing.
FileText ReadFile(const std::filesystem::path& path);

// Gets the current text (empty for a missing file) and returns the new one,
// or none to leave the file as it is.
using Edit = std::function<std::optional<std::string>(std::string_view current)>;

// Applies `edit` to the file under the lock. False when the file cannot be
// read or written, is read-only (its owner's write bit clear, for root too),
// is a symbolic link to anything but a regular file of the effective user,
// or is (or would become) too large; the old file is then intact and no
// temporary file stays. The file written is 0600.
bool UpdateFile(const std::filesystem::path& path, const Edit& edit);

}  // namespace win16::kernel::profile
