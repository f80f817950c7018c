// The top floor: brings the libraries up for a module in the order they
// stand on each other, and takes them down in the reverse order.
#include <stdexcept>
#include <string>

#include "win16/core/core.h"
#include "win16/core/handles.h"
#include "win16/gdi/gdi.h"
#include "win16/kernel/kernel.h"
#include "win16/mmsystem/mmsystem.h"
#include "win16/pen/pen.h"
#include "win16/user/message_queue.h"
#include "win16/user/user.h"
#include "win16/winhelp/winhelp.h"

namespace win16 {

void Initialise(Backend& backend, const ModuleImage& module, const PlatformOptions& options) {
    // The core comes first because later steps read from it, such as the backend that mmsystem
    // attaches its mixer to.
    core::Start(backend, module, options);
    kernel::Initialise();
    kernel::AddLibrary({pen::ModuleHandle, pen::ProcAddress});
    gdi::Initialise(backend.ScreenSize());
    user::Initialise();
    winhelp::Initialise();
    mmsystem::Initialise();
}

void Shutdown() {
    if (!core::Running()) return;
    // Sound stops first, while the core still holds the backend the mixer is attached to;
    // core::Stop comes last for the same reason.
    mmsystem::Shutdown();
    user::Shutdown();
    gdi::Shutdown();
    kernel::Shutdown();
    // The pen handle lies in the handle space that is reset next, so a kept value would be stale
    // after another Initialise.
    pen::ForgetHandle();
    core::ResetHandles();
    core::Stop();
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
    // winMain takes a writable, NUL-terminated string and a string_view promises neither, so it
    // gets a copy that lives until winMain returns.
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

// Skips argv[0] and puts one space between the rest: {prog, a, b} gives "a b", and an argc of 0 or
// 1 gives an empty line.
std::string JoinCommandLine(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

}  // namespace win16
