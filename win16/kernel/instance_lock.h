// Which processes of a module run: each live instance holds an exclusive
// flock on a file of its own, "win16-<name>.<pid>.instance", in a per-user
// folder. Locks vanish with their process, so a crashed instance never
// blocks later ones; its file is removed by the next start.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win16/kernel/unique_fd.h"

namespace win16::kernel {

class InstanceLock {
public:
    // Registers this process as an instance of `moduleName` in `directory`
    // (made when missing), after looking for live ones. A guard lock makes
    // "look, then register" one step, so of two processes starting at once
    // the second always sees the first. Nothing when the folder or its
    // files cannot be used.
    static std::optional<InstanceLock> Register(const std::filesystem::path& directory, std::string_view moduleName);

    // Registers in the first of `places` that can hold the lock; nothing when
    // none can.
    static std::optional<InstanceLock> RegisterInFirst(const std::vector<std::filesystem::path>& places,
                                                       std::string_view moduleName);

    InstanceLock(InstanceLock&& other) noexcept = default;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // Another instance was running when this one registered.
    bool OthersRunning() const { return othersRunning_; }
    const std::filesystem::path& Path() const { return path_; }

private:
    InstanceLock(UniqueFd fd, std::filesystem::path path, bool othersRunning);
    void Release();

    UniqueFd fd_;
    std::filesystem::path path_;
    bool othersRunning_ = false;
};

// The private folder under the system's temporary one that is the last
// place for instance locks: "win16-<uid>", ours alone. Nothing when another
// user owns that name or others may write into it.
std::optional<std::filesystem::path> PrivateTemporaryFolder();

}  // namespace win16::kernel
