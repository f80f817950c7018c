// What the kernel tests share: a scratch folder, a platform brought up on the
// headless driver for the length of a scope, and a builder of .res files.
#pragma once

#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "win16/headless.h"
#include "win16/platform.h"

namespace kernel_test {

// A fresh folder, removed with everything in it at scope exit.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "win16-kernel-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a scratch folder";
        path_ = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The platform up for a module in the driver's direct mode, both its
// folders in `runtimeDirectory`, for the life of the object.
class Platform {
public:
    explicit Platform(const win16::ModuleImage& module, std::string runtimeDirectory,
                      win16::headless::Options options = {})
        : driver(Direct(std::move(runtimeDirectory), std::move(options))) {
        driver.StartDirect(module);
    }
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    win16::headless::Driver driver;

private:
    static win16::headless::Options Direct(std::string folder, win16::headless::Options options) {
        options.direct = true;
        options.windowsDirectory = folder;
        options.runtimeDirectory = std::move(folder);
        return options;
    }
};

// Builds a .res file the way windres lays one out: the empty entry first,
// then each resource's header and data, DWORD-aligned.
class ResBuilder {
public:
    // A type or name: an ordinal, or a string of UTF-16 units.
    struct Id {
        Id(int number) : ordinal(static_cast<uint16_t>(number)) {}
        Id(const char16_t* text) : name(text) {}
        uint16_t ordinal = 0;
        std::u16string name;
    };

    ResBuilder() { Add(0, 0, {}); }

    ResBuilder& Add(Id type, Id name, std::vector<uint8_t> data) {
        size_t start = bytes_.size();
        Dword(static_cast<uint32_t>(data.size()));
        size_t headerSizeAt = bytes_.size();
        Dword(0);
        Field(type);
        Field(name);
        Pad();
        Dword(0);            // DataVersion
        Word(0x1030);        // MemoryFlags
        Word(0x0409);        // LanguageId
        Dword(0);            // Version
        Dword(0);            // Characteristics
        uint32_t headerSize = static_cast<uint32_t>(bytes_.size() - start);
        for (int i = 0; i < 4; ++i) bytes_[headerSizeAt + i] = static_cast<uint8_t>(headerSize >> (8 * i));
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        Pad();
        return *this;
    }

    // A string table block: up to 16 strings, empty ones missing.
    static std::vector<uint8_t> StringBlock(const std::vector<std::u16string>& strings) {
        std::vector<uint8_t> block;
        for (size_t i = 0; i < 16; ++i) {
            std::u16string s = i < strings.size() ? strings[i] : u"";
            block.push_back(static_cast<uint8_t>(s.size()));
            block.push_back(static_cast<uint8_t>(s.size() >> 8));
            for (char16_t c : s) {
                block.push_back(static_cast<uint8_t>(c));
                block.push_back(static_cast<uint8_t>(c >> 8));
            }
        }
        return block;
    }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    void Word(uint16_t w) {
        bytes_.push_back(static_cast<uint8_t>(w));
        bytes_.push_back(static_cast<uint8_t>(w >> 8));
    }
    void Dword(uint32_t d) {
        Word(static_cast<uint16_t>(d));
        Word(static_cast<uint16_t>(d >> 16));
    }
    void Field(const Id& id) {
        if (id.name.empty()) {
            Word(0xFFFF);
            Word(id.ordinal);
            return;
        }
        for (char16_t c : id.name) Word(c);
        Word(0);
    }
    void Pad() {
        while (bytes_.size() % 4) bytes_.push_back(0);
    }

    std::vector<uint8_t> bytes_;
};

// Runs `body` in a child process; its exit status is the result, -1 when
// the child did not exit normally.
inline int RunInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

inline constexpr int kStillRoot = 255;

// The same, in a child that is not root, for whom permission bits stop
// what they stop for any user; kStillRoot when it could not stop being root.
inline int RunUnprivileged(const std::function<int()>& body) {
    return RunInChild([&] {
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            const uid_t uid = nobody ? nobody->pw_uid : 65534;
            const gid_t gid = nobody ? nobody->pw_gid : 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) return kStillRoot;
        }
        return body();
    });
}

// NUL-terminated definition records, as the build stores them.
inline std::string Records(std::initializer_list<std::string_view> records) {
    std::string out;
    for (std::string_view r : records) {
        out += r;
        out += '\0';
    }
    return out;
}

}  // namespace kernel_test
