// korvane: argv → command line, the SDL backend, WinMain, exit with its code.
#include <cstdio>

#include "win16/platform.h"

namespace korvane {
const win16::ModuleImage& ModuleImage();
}

int main(int argc, char** argv) {
    std::string line = win16::JoinCommandLine(argc, argv);
    std::fprintf(stderr, "korvane: no display backend yet\n");
    (void)line;
    (void)korvane::ModuleImage();
    return 3;
}
