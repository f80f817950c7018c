#include "win16/kernel/warnings.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace win16::kernel {

void Warn(std::string_view line) {
    std::fprintf(stderr, "win16: %.*s\n", static_cast<int>(line.size()), line.data());
}

void WarnOnce(std::string_view key, std::string_view line) {
    // Per process rather than per run: a file is the same file after a
    // restart of the platform.
    static std::mutex mutex;
    static std::set<std::string, std::less<>> warned;
    const std::lock_guard<std::mutex> hold(mutex);
    if (!warned.emplace(key).second) return;
    Warn(line);
}

}  // namespace win16::kernel
