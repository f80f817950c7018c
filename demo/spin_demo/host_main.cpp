// korvane-spin-demo: the demo's dialog on the desktop backend, started as
// the saver is (desktop_start.h). Each step the
// dialog takes is printed as a line ("step <code> value <n> status <s>"),
// and the value accepted with OK as "result <n>".
#include <cstdio>

#include "demo/spin_demo/spin_demo_report.h"
#include "win16/backend/desktop/desktop_start.h"

namespace spin_demo {
const win16::ModuleImage& ModuleImage();
}

namespace {

// The exit statuses beyond WinMain's own, the demo's choice: those of the
// saver, so that whoever starts either reads them alike.
constexpr int kExitNoDisplay = 2;
constexpr int kExitPlatformFailure = 3;
constexpr unsigned kStartLimitSeconds = 15;

}  // namespace

void ReportSpinStep(unsigned code, int value, int status) {
    std::printf("step %u value %d status %d\n", code, value, status);
    std::fflush(stdout);
}

void ReportSpinResult(int value) {
    std::printf("result %d\n", value);
    std::fflush(stdout);
}

int main(int argc, char** argv) {
    const win16::native::DesktopProgram program{
        .name = "korvane-spin-demo",
        .module = &spin_demo::ModuleImage(),
        .statuses = {.asked = 0, .noDisplay = kExitNoDisplay, .platformFailure = kExitPlatformFailure},
        .startLimitSeconds = kStartLimitSeconds,
    };
    return win16::native::RunOnDesktop(program, argc, argv);
}
