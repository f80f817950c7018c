// korvane-spin-demo: the demo's dialog on the SDL backend. Each step the
// dialog takes is printed as a line ("step <code> value <n> status <s>"),
// and the value accepted with OK as "result <n>".
#include <cstdio>
#include <exception>

#include "demo/spin_demo/spin_demo_report.h"
#include "win16/backend/desktop/desktop_backend.h"
#include "win16/platform.h"

namespace spin_demo {
const win16::ModuleImage& ModuleImage();
}

namespace {

constexpr int kNoDisplay = 2;
constexpr int kPlatformFailure = 3;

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
    std::string whyNot;
    auto backend = win16::native::DesktopBackend::Open("korvane-spin-demo", whyNot);
    if (!backend) {
        std::fprintf(stderr, "korvane-spin-demo: no display: %s\n", whyNot.c_str());
        return kNoDisplay;
    }
    int code = kPlatformFailure;
    try {
        code = win16::RunModule(*backend, spin_demo::ModuleImage(), win16::JoinCommandLine(argc, argv));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane-spin-demo: %s\n", e.what());
    }
    backend.reset();
    return code;
}
