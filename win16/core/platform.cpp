/*
 * Brings the platform's libraries up and down around one process-wide record of the backend,
 * module and options, and runs a module's WinMain in between. A non-null backend pointer in that
 * record is what counts as running: Initialise refuses to start over it, and Shutdown returns at
 * once without it. RunModule does the whole sequence and hands back WinMain's result.
 */
#include <stdexcept>

#include "win16/core/core.h"
#include "win16/core/handles.h"
#include "win16/gdi/gdi.h"
#include "win16/kernel/kernel.h"
#include "win16/mmsystem/mmsystem.h"
#include "win16/user/message_queue.h"
#include "win16/user/user.h"
#include "win16/winhelp/winhelp.h"

namespace win16 {
namespace {

struct State {
    // Borrowed, not owned: the caller's backend has to outlive the run.
    Backend* backend = nullptr;
    ModuleImage module;
    PlatformOptions options;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

namespace core {

bool Running() { return Current().backend != nullptr; }

Backend& CurrentBackend() {
    if (!Current().backend) throw std::logic_error("win16: the platform is not running");
    return *Current().backend;
}

const ModuleImage& CurrentModule() { return Current().module; }
const PlatformOptions& CurrentOptions() { return Current().options; }

// Answers false while nothing runs, where CurrentBackend would throw.
bool Fails(std::string_view operation, std::string_view detail) {
    return Current().backend && Current().backend->ShouldFail(operation, detail);
}

}  // namespace core

void Initialise(Backend& backend, const ModuleImage& module, const PlatformOptions& options) {
    if (Current().backend) throw std::logic_error("win16: the platform is running already");
    // Recorded before the libraries start, so that core::CurrentBackend and core::Fails already
    // answer during their initialisation.
    Current() = State{&backend, module, options};
    kernel::Initialise();
    gdi::Initialise(backend.ScreenSize());
    user::Initialise();
    winhelp::Initialise();
    mmsystem::Initialise();
}

void Shutdown() {
    if (!Current().backend) return;
    // Users go down before what was brought up ahead of them, kernel last. The handles and the
    // record are cleared only after that, so the backend can still be reached during the teardown.
    mmsystem::Shutdown();
    user::Shutdown();
    gdi::Shutdown();
    kernel::Shutdown();
    core::ResetHandles();
    Current() = State{};
}

uint16_t ModuleInstance() { return kernel::Instance(); }
uint16_t PreviousInstance() { return kernel::PreviousInstance(); }

Accounting CurrentAccounting() {
    Accounting a;
    kernel::Account(a);
    gdi::Account(a);
    user::Account(a);
    mmsystem::Account(a);
    return a;
}

ScreenView CurrentFramebuffer() { return gdi::Screen(); }

void PresentChanges() { user::PresentIfChanged(); }

int RunWinMain(std::string_view commandLine, int nCmdShow) {
    const ModuleImage& module = core::CurrentModule();
    if (!module.winMain) throw std::logic_error("win16: the module has no WinMain");
    // WinMain gets a writable, null-terminated line; a string_view promises neither, hence the
    // copy, which lives until WinMain returns.
    std::string line(commandLine);
    return module.winMain(kernel::Instance(), kernel::PreviousInstance(), line.data(), nCmdShow);
}

int RunModule(Backend& backend, const ModuleImage& module, std::string_view commandLine,
              const PlatformOptions& options) {
    Initialise(backend, module, options);
    int code = RunWinMain(commandLine);
    Shutdown();
    return code;
}

std::string JoinCommandLine(int argc, const char* const* argv) {
    std::string line;
    // Starts at 1 to leave out the program's name. Nothing is quoted: the arguments "a" and "b c"
    // give "a b c".
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

}  // namespace win16
