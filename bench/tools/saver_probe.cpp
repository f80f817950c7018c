// saver_probe: starts a saver on an X display and measures, from the
// outside, what a user waits for:
//   first frame  time from exec to the screen covered (the root's stipple
//                gone from sampled rows; start the X server with -retro)
//   key to gone  time from a key press (XTest) to the screen uncovered
//   key to exit  time from the key press to the process's end
// and, through wait4, the saver's CPU time and peak resident set.
//
//   saver_probe [--run SECONDS] -- program args...
//
// Prints one line of key=value pairs.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Rows of the root that hold white stipple pixels now, and how many.
struct Sample {
    int y;
    int white;
};

int WhiteIn(Display* d, Window root, int y, int width) {
    XImage* row = XGetImage(d, root, 0, y, width, 1, AllPlanes, ZPixmap);
    if (!row) return -1;
    int white = 0;
    for (int x = 0; x < width; ++x)
        if ((XGetPixel(row, x, 0) & 0xFFFFFF) == 0xFFFFFF) ++white;
    XDestroyImage(row);
    return white;
}

}  // namespace

int main(int argc, char** argv) {
    double runSeconds = 0;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        if (std::strcmp(argv[i], "--run") == 0 && i + 1 < argc) runSeconds = std::atof(argv[++i]);
    if (i + 1 >= argc) {
        std::fprintf(stderr, "usage: saver_probe [--run SECONDS] -- program args...\n");
        return 2;
    }
    char** program = argv + i + 1;

    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "saver_probe: cannot open the display\n");
        return 2;
    }
    Window root = DefaultRootWindow(d);
    int width = DisplayWidth(d, DefaultScreen(d)), height = DisplayHeight(d, DefaultScreen(d));
    std::vector<Sample> rows;
    for (int y = 1; y < height && rows.size() < 8; y += height / 9) {
        for (int dy = 0; dy < 4; ++dy) {
            int white = WhiteIn(d, root, y + dy, width);
            if (white > width / 8) {
                rows.push_back({y + dy, white});
                break;
            }
        }
    }
    if (rows.empty()) {
        std::fprintf(stderr, "saver_probe: the root shows no stipple (start the X server with -retro)\n");
        return 2;
    }

    Clock::time_point start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(program[0], program);
        _exit(127);
    }
    // Covered: in every sampled row at most a tenth of the white is left
    // (the saver's own flashes may be white). Uncovered: nine tenths back.
    auto covered = [&] {
        for (const Sample& s : rows)
            if (WhiteIn(d, root, s.y, width) * 10 > s.white) return false;
        return true;
    };
    auto uncovered = [&] {
        for (const Sample& s : rows)
            if (WhiteIn(d, root, s.y, width) * 10 < s.white * 9) return false;
        return true;
    };
    double firstFrame = -1;
    while (MsSince(start) < 10'000) {
        if (covered()) {
            firstFrame = MsSince(start);
            break;
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "saver_probe: the program ended before covering the screen\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }

    std::this_thread::sleep_for(std::chrono::duration<double>(runSeconds > 0 ? runSeconds : 1.0));
    KeyCode key = XKeysymToKeycode(d, XK_space);
    XTestFakeKeyEvent(d, key, True, CurrentTime);
    XTestFakeKeyEvent(d, key, False, CurrentTime);
    XSync(d, False);
    Clock::time_point pressed = Clock::now();
    int status = 0;
    rusage usage{};
    double keyToExit = -1, keyToGone = -1;
    for (;;) {
        if (keyToGone < 0 && uncovered()) keyToGone = MsSince(pressed);
        pid_t r = wait4(pid, &status, WNOHANG, &usage);
        if (r == pid) {
            keyToExit = MsSince(pressed);
            if (keyToGone < 0 && uncovered()) keyToGone = MsSince(pressed);
            break;
        }
        if (MsSince(pressed) > 10'000) {
            kill(pid, SIGTERM);
            wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    std::printf("first_frame_ms=%.1f key_to_gone_ms=%.1f key_to_exit_ms=%.1f exit=%d cpu_s=%.4f maxrss_kb=%ld\n",
                firstFrame, keyToGone, keyToExit, WIFEXITED(status) ? WEXITSTATUS(status) : -1, cpu, usage.ru_maxrss);
    XCloseDisplay(d);
    return 0;
}
