// What the running platform is running on and for: set by the lifecycle
// when it brings the libraries up, cleared when it has taken them down.
#include <stdexcept>

#include "win16/core/core.h"

namespace win16::core {
namespace {

struct State {
    Backend* backend = nullptr;
    ModuleImage module;
    PlatformOptions options;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void Start(Backend& backend, const ModuleImage& module, const PlatformOptions& options) {
    if (Current().backend) throw std::logic_error("win16: the platform is running already");
    Current() = State{&backend, module, options};
}

void Stop() { Current() = State{}; }

bool Running() { return Current().backend != nullptr; }

Backend& CurrentBackend() {
    if (!Current().backend) throw std::logic_error("win16: the platform is not running");
    return *Current().backend;
}

const ModuleImage& CurrentModule() { return Current().module; }
const PlatformOptions& CurrentOptions() { return Current().options; }

bool Fails(std::string_view operation, std::string_view detail) {
    return Current().backend && Current().backend->ShouldFail(operation, detail);
}

}  // namespace win16::core
