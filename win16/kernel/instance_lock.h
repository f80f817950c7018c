// Which processes of a module run: each live instance holds an exclusive
// flock on a file of its own, "win16-<name>.<pid>.instance", in a per-user
// folder. Locks vanish with their process, so a crashed instance never
// blocks later ones; its file is removed by the next start.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win16::kernel {

class InstanceLock {
public:
    // Registers this process as an instance of `moduleName` in `directory`
    // (made when missing), after looking for live ones. A guard lock makes
    // "look, then register" one step, so of two processes starting at once
    // the second always sees the first. Nothing when the folder or its
    // files cannot be used.
    static std::optional<InstanceLock> Register(const std::string& directory, std::string_view moduleName);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // Another instance was running when this one registered.
    bool OthersRunning() const { return othersRunning_; }

private:
    InstanceLock(int fd, std::string path, bool othersRunning);
    void Release();

    int fd_ = -1;
    std::string path_;
    bool othersRunning_ = false;
};

}  // namespace win16::kernel
