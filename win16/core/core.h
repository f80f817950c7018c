// What every part of the platform shares: the backend it runs on, the module
// it hosts, its options, and the fault-injection question.
#pragma once

#include <string_view>

#include "win16/backend.h"
#include "win16/platform.h"

namespace win16::core {

// The lifecycle's part: the platform now runs on `backend` for `module`
// (throws when it runs already), and no longer runs.
void Start(Backend& backend, const ModuleImage& module, const PlatformOptions& options);
void Stop();

bool Running();
Backend& CurrentBackend();
const ModuleImage& CurrentModule();
const PlatformOptions& CurrentOptions();

// True when the backend injects a failure into `operation` this time.
bool Fails(std::string_view operation, std::string_view detail = {});

}  // namespace win16::core
