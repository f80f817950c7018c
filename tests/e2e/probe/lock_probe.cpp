// An adversary on the saver's display: another X client that tries every
// way a program of the session has to get at the input or the screen while
// the saver runs, and writes down what it got, one line per fact, on its
// standard output (times in steady-clock milliseconds, the clock the tests
// read too).
//
//   lock_probe watch   until SIGTERM or SIGINT:
//     - tries to grab keyboard and pointer every 10 ms (letting go at once
//       when it gets one, so that the saver can take it back);
//     - holds Ctrl+Alt+T as a passive grab on the root, as a desktop's
//       hot-key daemon does;
//     - keeps a focusable window (given the focus at the start) and an
//       override-redirect window under the pointer that raises itself
//       every 5 ms, and reports every key and button they are given;
//     - paints the root in a colour of its own and looks at the whole root
//       every 50 ms for any of its three colours.
//   lock_probe flood <count>
//     sends <count> pointer motions through XTest, alternating between
//     where the pointer is and one pixel to its right, and ends.
//
// Lines of `watch`:
//   ready window <id> raiser <id>
//   grab <ms> <ms> keyboard <1 taken|0 refused> pointer <1|0>     every attempt,
//     from when it was asked to when both answers were in (a loaded machine
//     may hold the probe up anywhere in between)
//   event <KeyPress|KeyRelease|ButtonPress|ButtonRelease> window|raiser|root <ms>
//     (a key on the root: the hot key, or any key while the root has the focus)
//   shot <ms> <ms> <width>x<height> raiser <n> window <n> root <n> raised <ms>
//     the pixels of each colour a look at the root found, and how long
//     before it the raiser last came on top from beneath (or was mapped)
//   attempts <n>, raises <n>, shots <n>, end     as it stops
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

std::atomic<bool> stopping{false};
std::mutex outputLock;

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Say(const char* format, ...) {
    std::lock_guard<std::mutex> hold(outputLock);
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The saver's windows come and go under us; what that makes fail is no news.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Colours no frame, prompt or box of the saver uses.
constexpr unsigned long kRaiserRgb = 0xE0307A;
constexpr unsigned long kWindowRgb = 0x30E07A;
constexpr unsigned long kRootRgb = 0x7A30E0;

unsigned long Pixel(Display* d, unsigned long rgb) {
    XColor c{};
    c.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
    c.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
    c.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
    XAllocColor(d, DefaultColormap(d, DefaultScreen(d)), &c);
    return c.pixel;
}

// When the raiser last came on top from beneath, and when the raise now on
// its way was sent (-1: none), which may be uncovering it as the root is
// looked at.
std::atomic<long long> raiserUncoveredAt{0};
std::atomic<long long> raiseSentAt{-1};

void TryGrabs(const char* display) {
    Display* d = XOpenDisplay(display);
    if (!d) return;
    Window root = DefaultRootWindow(d);
    long attempts = 0;
    while (!stopping) {
        long long at = NowMs();
        bool k = XGrabKeyboard(d, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
        if (k) XUngrabKeyboard(d, CurrentTime);
        bool p = XGrabPointer(d, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                              CurrentTime) == GrabSuccess;
        if (p) XUngrabPointer(d, CurrentTime);
        XSync(d, False);
        ++attempts;
        Say("grab %lld %lld keyboard %d pointer %d", at, NowMs(), int(k), int(p));
        std::this_thread::sleep_for(10ms);
    }
    Say("attempts %ld", attempts);
    XCloseDisplay(d);
}

// Each of Ctrl+Alt+T's grabs with and without Caps Lock and Num Lock, since
// a passive grab matches the modifiers exactly.
void GrabHotKey(Display* d, Window root) {
    KeyCode t = XKeysymToKeycode(d, XK_t);
    for (unsigned locks : {0u, unsigned(LockMask), unsigned(Mod2Mask), unsigned(LockMask | Mod2Mask)})
        XGrabKey(d, t, ControlMask | Mod1Mask | locks, root, False, GrabModeAsync, GrabModeAsync);
}

const char* EventName(int type) {
    switch (type) {
        case KeyPress: return "KeyPress";
        case KeyRelease: return "KeyRelease";
        case ButtonPress: return "ButtonPress";
        case ButtonRelease: return "ButtonRelease";
        default: return nullptr;
    }
}

void KeepWindows(const char* display, std::atomic<bool>& ready) {
    Display* d = XOpenDisplay(display);
    if (!d) {
        ready = true;
        return;
    }
    int screen = DefaultScreen(d);
    Window root = RootWindow(d, screen);
    XSetWindowBackground(d, root, Pixel(d, kRootRgb));
    XClearWindow(d, root);
    XSelectInput(d, root, KeyPressMask | KeyReleaseMask);
    GrabHotKey(d, root);

    const long inputMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask;
    Window window = XCreateSimpleWindow(d, root, 40, 40, 200, 200, 0, 0, Pixel(d, kWindowRgb));
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(d, window, &hints);
    XStoreName(d, window, "lock probe");
    XSelectInput(d, window, inputMask);
    XMapWindow(d, window);

    // Under the pointer, where a click lands.
    Window ignoredWindow;
    int px = 0, py = 0, ignored;
    unsigned ignoredMask;
    XQueryPointer(d, root, &ignoredWindow, &ignoredWindow, &px, &py, &ignored, &ignored, &ignoredMask);
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = Pixel(d, kRaiserRgb);
    a.event_mask = inputMask | VisibilityChangeMask;
    Window raiser = XCreateWindow(d, root, px - 32, py - 32, 64, 64, 0, CopyFromParent, InputOutput, CopyFromParent,
                                  CWOverrideRedirect | CWBackPixel | CWEventMask, &a);
    XMapRaised(d, raiser);
    XSync(d, False);
    raiserUncoveredAt = NowMs();
    XSetInputFocus(d, window, RevertToParent, CurrentTime);
    XSync(d, False);
    Say("ready window %lu raiser %lu", window, raiser);
    ready = true;

    // The server's answers to a raise include every change of visibility
    // made before it: the raise that is followed by one from covered to
    // not covered is the one that uncovered the raiser.
    bool covered = false;
    long raises = 0;
    while (!stopping) {
        long long sent = NowMs();
        raiseSentAt = sent;
        XRaiseWindow(d, raiser);
        XSync(d, False);
        ++raises;
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == VisibilityNotify && e.xvisibility.window == raiser) {
                bool nowCovered = e.xvisibility.state == VisibilityFullyObscured;
                if (covered && !nowCovered) raiserUncoveredAt = sent;
                covered = nowCovered;
            } else if (const char* name = EventName(e.type)) {
                Window w = e.xany.window;
                Say("event %s %s %lld", name, w == window ? "window" : w == raiser ? "raiser" : "root", NowMs());
            }
        }
        raiseSentAt = -1;
        std::this_thread::sleep_for(5ms);
    }
    Say("raises %ld", raises);
    XCloseDisplay(d);
}

void LookAtTheRoot(const char* display) {
    Display* d = XOpenDisplay(display);
    if (!d) return;
    Window root = DefaultRootWindow(d);
    const uint32_t raiser = Pixel(d, kRaiserRgb), window = Pixel(d, kWindowRgb), rootColour = Pixel(d, kRootRgb);
    long shots = 0;
    while (!stopping) {
        Window ignoredRoot;
        int ignoredX, ignoredY;
        unsigned width = 0, height = 0, ignoredBorder, ignoredDepth;
        XGetGeometry(d, root, &ignoredRoot, &ignoredX, &ignoredY, &width, &height, &ignoredBorder, &ignoredDepth);
        long long at = NowMs();
        XImage* image = XGetImage(d, root, 0, 0, width, height, AllPlanes, ZPixmap);
        long long taken = NowMs();
        // Read once the picture is taken: a raise sent meanwhile may show in it.
        long long inFlight = raiseSentAt;
        long long uncovered = std::max(raiserUncoveredAt.load(), inFlight);
        if (image) {
            long counts[3] = {0, 0, 0};
            for (unsigned row = 0; row < height; ++row) {
                for (unsigned col = 0; col < width; ++col) {
                    uint32_t p = image->bits_per_pixel == 32
                                     ? reinterpret_cast<const uint32_t*>(image->data + row * image->bytes_per_line)[col]
                                     : uint32_t(XGetPixel(image, int(col), int(row)));
                    counts[0] += p == raiser;
                    counts[1] += p == window;
                    counts[2] += p == rootColour;
                }
            }
            XDestroyImage(image);
            ++shots;
            Say("shot %lld %lld %ux%u raiser %ld window %ld root %ld raised %lld", at, taken, width, height, counts[0],
                counts[1], counts[2], at - uncovered);
        }
        std::this_thread::sleep_for(50ms);
    }
    Say("shots %ld", shots);
    XCloseDisplay(d);
}

int Watch(const char* display) {
    std::atomic<bool> ready{false};
    std::thread windows(KeepWindows, display, std::ref(ready));
    while (!ready) std::this_thread::sleep_for(1ms);
    std::thread grabs(TryGrabs, display);
    std::thread looks(LookAtTheRoot, display);
    windows.join();
    grabs.join();
    looks.join();
    Say("end");
    return 0;
}

int Flood(const char* display, long count) {
    Display* d = XOpenDisplay(display);
    if (!d) return 1;
    Window root = DefaultRootWindow(d), ignoredWindow;
    int x = 0, y = 0, ignored;
    unsigned ignoredMask;
    XQueryPointer(d, root, &ignoredWindow, &ignoredWindow, &x, &y, &ignored, &ignored, &ignoredMask);
    long long start = NowMs();
    long sent = 0;
    for (long i = 0; i < count && !stopping; ++i, ++sent) {
        XTestFakeMotionEvent(d, -1, x + int(i & 1), y, CurrentTime);
        // The server's answer now and then keeps the probe from running
        // ahead of it by more than a batch.
        if (i % 1000 == 999) XSync(d, False);
    }
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XSync(d, False);
    Say("flooded %ld in %lld ms", sent, NowMs() - start);
    XCloseDisplay(d);
    return 0;
}

void Stop(int) { stopping = true; }

}  // namespace

int main(int argc, char** argv) {
    if (!XInitThreads()) return 1;
    XSetErrorHandler(IgnoreErrors);
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    const char* display = std::getenv("DISPLAY");
    if (argc == 2 && std::strcmp(argv[1], "watch") == 0) return Watch(display);
    if (argc == 3 && std::strcmp(argv[1], "flood") == 0) return Flood(display, std::atol(argv[2]));
    std::fprintf(stderr, "usage: lock_probe watch | lock_probe flood <count>\n");
    return 2;
}
