// korvane: argv → command line, the SDL backend, WinMain, exit with its code.
#include <cstdio>
#include <exception>

#include "win16/backend/sdl/sdl_backend.h"
#include "win16/platform.h"

namespace korvane {
const win16::ModuleImage& ModuleImage();
}

namespace {

// WinMain ends the task with 0 or 1; these say what kept it from running.
constexpr int kNoDisplay = 2;
constexpr int kPlatformFailure = 3;

}  // namespace

int main(int argc, char** argv) {
    std::string line = win16::JoinCommandLine(argc, argv);
    std::string whyNot;
    auto backend = win16::sdl::SdlBackend::Open("korvane", whyNot);
    if (!backend) {
        std::fprintf(stderr, "korvane: no display: %s\n", whyNot.c_str());
        return kNoDisplay;
    }
    int code = kPlatformFailure;
    try {
        code = win16::RunModule(*backend, korvane::ModuleImage(), line);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane: %s\n", e.what());
    }
    backend.reset();
    return code;
}
