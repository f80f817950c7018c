// One line on stderr when the platform meets something its user must know
// of (a setting it cannot read, a lock it cannot take).
#pragma once

#include <string_view>

namespace win16::kernel {

// Writes "win16: <line>" and a line end to stderr.
void Warn(std::string_view line);

// Warn, at most once per process for each `key` (a file's path, say).
void WarnOnce(std::string_view key, std::string_view line);

}  // namespace win16::kernel
