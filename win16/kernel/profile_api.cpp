// GetPrivateProfileInt, GetPrivateProfileString and WritePrivateProfileString.
//
// Every call reads the file afresh: other programs edit control.ini too, and
// a change takes effect at the next call. Nothing thrown gets past this
// surface: a file too big for memory reads as missing and is not written.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>

#include "win16/core/core.h"
#include "win16/kernel/kernel.h"
#include "win16/kernel/profile_file.h"
#include "win16/kernel/profile_path.h"
#include "win16/kernel/profile_text.h"
#include "win16/kernel/warnings.h"
#include "windows.h"

namespace profile = win16::kernel::profile;

namespace {

// The file's text; empty when it is missing or cannot be read. A file that
// is there and cannot be read is worth one line: its settings (a password
// switch among them) silently taking their defaults would be worse.
std::string Load(LPCSTR file) {
    if (!file || !*file) return {};
    const std::filesystem::path path = profile::ResolvePath(file);
    profile::FileText text = profile::ReadFile(path);
    using Status = profile::FileText::Status;
    if (text.status == Status::Unreadable) {
        win16::kernel::WarnOnce(path.string(), path.string() + ": cannot be read (" + std::strerror(text.error) +
                                                   "); its settings take their defaults");
    } else if (text.status == Status::TooLarge) {
        win16::kernel::WarnOnce(path.string(), path.string() + ": larger than 1 MiB, neither read nor rewritten; "
                                                   "its settings take their defaults");
    }
    return text.status == Status::Read ? std::move(text.bytes) : std::string();
}

// Copies at most size-1 bytes and a NUL; a NUL inside the text ends it.
int CopyText(std::string_view text, std::span<char> out) {
    text = text.substr(0, text.find('\0'));
    const size_t n = std::min(text.size(), out.size() - 1);
    std::memcpy(out.data(), text.data(), n);
    out[n] = '\0';
    return static_cast<int>(n);
}

// Names one after another, each with its NUL, and one NUL more at the end.
// A list too long for the buffer is cut and still ends with two NULs; the
// result is then size-2.
int CopyList(const std::vector<std::string_view>& names, std::span<char> out) {
    std::string list;
    for (std::string_view name : names) list.append(name.substr(0, name.find('\0'))).push_back('\0');
    if (list.empty()) {   // an empty list is two NULs, as far as they fit
        out[0] = '\0';
        if (out.size() > 1) out[1] = '\0';
        return 0;
    }
    if (list.size() + 1 <= out.size()) {
        std::memcpy(out.data(), list.data(), list.size());
        out[list.size()] = '\0';
        return static_cast<int>(list.size());
    }
    if (out.size() < 2) {
        out[0] = '\0';
        return 0;
    }
    const size_t n = out.size() - 2;
    std::memcpy(out.data(), list.data(), n);
    out[n] = '\0';
    out[n + 1] = '\0';
    return static_cast<int>(n);
}

int ReadString(LPCSTR section, LPCSTR key, LPCSTR fallback, std::span<char> out, LPCSTR file) {
    const std::string text = Load(file);
    if (!section) return CopyList(profile::SectionNames(text), out);
    if (!key) return CopyList(profile::KeyNames(text, section), out);
    const std::optional<std::string_view> value = profile::FindValue(text, section, key);
    return CopyText(value ? *value : (fallback ? fallback : ""), out);
}

bool Write(std::string_view section, const std::string_view* key, const std::string_view* value,
           std::string_view file) {
    if (profile::IsBareName(file)) {
        std::error_code ignored;   // a folder we cannot make shows as a failed write below
        std::filesystem::create_directories(win16::kernel::WindowsDirectory(), ignored);
    }
    return profile::UpdateFile(profile::ResolvePath(file), [&](std::string_view current) {
        if (!key) return profile::WithoutSection(current, section);
        if (!value) return profile::WithoutKey(current, section, *key);
        return profile::WithValue(current, section, *key, *value);
    });
}

}  // namespace

extern "C" {

UINT WINAPI GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault, LPCSTR lpszFilename) {
    const UINT fallback = static_cast<UINT>(nDefault);
    if (!lpszSection || !lpszEntry) return fallback;
    try {
        const std::string text = Load(lpszFilename);
        const std::optional<std::string_view> value = profile::FindValue(text, lpszSection, lpszEntry);
        const std::optional<uint16_t> n = value ? profile::ParseInt(*value) : std::nullopt;
        return n ? *n : fallback;
    } catch (...) {
        return fallback;
    }
}

int WINAPI GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault,
                                   LPSTR lpszReturnBuffer, int cbReturnBuffer, LPCSTR lpszFilename) {
    if (!lpszReturnBuffer || cbReturnBuffer <= 0) return 0;
    const std::span<char> out(lpszReturnBuffer, static_cast<size_t>(cbReturnBuffer));
    try {
        return ReadString(lpszSection, lpszEntry, lpszDefault, out, lpszFilename);
    } catch (...) {
        return CopyText(lpszDefault ? lpszDefault : "", out);
    }
}

// A null value deletes the key, a null key the whole section. A name or value
// that would change the meaning of other lines is refused, as is a null
// section or file name.
BOOL WINAPI WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString,
                                      LPCSTR lpszFilename) {
    if (!lpszSection || !lpszFilename || !*lpszFilename) return FALSE;
    const std::string_view key = lpszEntry ? lpszEntry : "";
    const std::string_view value = lpszString ? lpszString : "";
    const std::string_view* keyOrNull = lpszEntry ? &key : nullptr;
    const std::string_view* valueOrNull = lpszString ? &value : nullptr;
    if (!profile::IsWritable(lpszSection, keyOrNull, valueOrNull)) return FALSE;
    if (win16::core::Fails("WritePrivateProfileString", key)) return FALSE;
    try {
        return Write(lpszSection, keyOrNull, valueOrNull, lpszFilename) ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}

}  // extern "C"
