// input_flood: moves the pointer of an X display COUNT times through XTest,
// as fast as the server takes it, back and forth between two places three
// pixels apart. For bench/run_flood_bench.sh, which watches what a saver's
// memory does meanwhile.
//
//   input_flood COUNT
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Moves sent between two waits for the server: enough to keep it busy,
// few enough that our own requests never pile up in Xlib.
constexpr long kMovesPerSync = 1000;

}  // namespace

int main(int argc, char** argv) {
    long count = argc == 2 ? std::atol(argv[1]) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: input_flood COUNT\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "input_flood: no display\n");
        return 1;
    }
    for (long i = 1; i <= count; ++i) {
        int x = 100 + static_cast<int>(i % 2) * 3;
        XTestFakeMotionEvent(d, -1, x, 100, CurrentTime);
        if (i % kMovesPerSync == 0) XSync(d, False);
    }
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}
