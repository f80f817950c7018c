// Times korvane --watch from the outside (bench/run_watch_bench.sh): the
// server's screen saver is activated as `xset s activate` does, and the
// probe looks, as fast as the server answers, until the middle of the
// screen (the root's stipple, half white) is black, the watcher's cover or
// the saver; then until the saver's own window is up (a viewable top-level
// window named "korvane"). A key through XTest ends the saver, and the next
// round starts once the stipple shows again.
//
//   watch_probe <rounds>
// One line a round: "round <n> covered <ms> saver <ms>", then the medians.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Whether the middle of the screen is all black.
bool MiddleBlack(Display* d) {
    const int w = DisplayWidth(d, 0), h = DisplayHeight(d, 0);
    XImage* image = XGetImage(d, DefaultRootWindow(d), w / 2 - 8, h / 2 - 8, 16, 16, AllPlanes, ZPixmap);
    if (!image) return false;
    bool black = true;
    for (int y = 0; y < 16 && black; ++y)
        for (int x = 0; x < 16 && black; ++x) black = (XGetPixel(image, x, y) & 0xFFFFFF) == 0;
    XDestroyImage(image);
    return black;
}

bool SaverWindowUp(Display* d) {
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return false;
    bool up = false;
    for (unsigned i = 0; i < n && !up; ++i) {
        XWindowAttributes a;
        char* name = nullptr;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && XFetchName(d, children[i], &name) &&
            name) {
            up = std::strcmp(name, "korvane") == 0;
            XFree(name);
        }
    }
    if (children) XFree(children);
    return up;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 2;
    std::vector<double> covered, saver;
    for (int round = 0; round < rounds; ++round) {
        const double start = NowMs();
        XForceScreenSaver(d, ScreenSaverActive);
        XSync(d, False);
        while (!MiddleBlack(d)) {
            if (NowMs() - start > 10000) return 1;
        }
        covered.push_back(NowMs() - start);
        while (!SaverWindowUp(d)) {
            if (NowMs() - start > 10000) return 1;
        }
        saver.push_back(NowMs() - start);
        std::printf("round %d covered %.1f saver %.1f\n", round, covered.back(), saver.back());
        std::fflush(stdout);
        // Settled, then ended by a key; the stipple shows again.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const KeyCode key = XKeysymToKeycode(d, XK_x);
        XTestFakeKeyEvent(d, key, True, CurrentTime);
        XTestFakeKeyEvent(d, key, False, CurrentTime);
        XSync(d, False);
        while (MiddleBlack(d)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    std::printf("median covered %.1f ms, saver %.1f ms, of %d rounds\n", Median(covered), Median(saver), rounds);
    XCloseDisplay(d);
    return 0;
}
