// present_floor: what showing the saver's animation costs at the least.
// Replays a damage recording (saver_cycles damage) onto the X display at
// the animation's own pace, each tick's changed rectangles and nothing
// else, with no platform in between: one wake, the pixels written into one
// image, the puts, one flush.
//
//   present_floor [--variant V] [--target window|sdl|root] [--clip banded|unsorted]
//                 [--staging S] [--segment-kib K] [--seconds S] [--ticks N] [--pace-ms MS]
//                 [--expect SCREEN] RECORDING
//
//   V: rects    one XShmPutImage per rectangle
//      patches  one XShmPutImage per patch (rectangles under 8 pixels
//               apart), clipped to its rectangles with a YXBanded list
//      tick     one XShmPutImage per tick, clipped to all its rectangles
//      xput     one plain XPutImage per rectangle (no shared memory)
//      boxes    one XShmPutImage per patch, unclipped: its whole bounds,
//               changed or not (screen staging only: only a picture of the
//               whole screen knows the pixels that did not change)
//      wake     nothing sent: the cost of waking alone
//   --target window  (default) a full-screen override-redirect window of its
//                    own, of the kind the saver makes on X11, keyboard and
//                    pointer grabbed
//            sdl     a covering window made through SDL2, as the saver made
//                    its own before: SDL's video start, the grabs and the
//                    tear-down that gives the screen back are part of the run
//            root    the root window, as `deco -root` draws
//   --clip unsorted: the clip lists as the rectangles come, passed Unsorted
//      (the server sorts them), instead of YXBanded
//   S: packed   (default) each put's rectangle written into the next free
//               stretch of a segment of K KiB (1024, or the largest put),
//               as the saver's presenting stages; when full it starts over
//               once the server has read it all (one XSync)
//      screen   a segment laid out as the screen: each pixel has its place,
//               so nothing ever waits (a late read shows a newer value,
//               which a later put sends anyway)
// Runs until SIGTERM, S seconds, or N ticks (the recording loops; it holds
// whole cycles). --pace-ms 0 sends tick after tick without sleeping.
// --expect compares, at the end, what the drawable shows with SCREEN (raw
// u32 0x00RRGGBB, as saver_cycles writes it) and fails on any difference.
// Prints one line of counts on stderr, with the CPU time spent reading the
// recording and working out the puts before the display was opened
// (setup_cpu_s), which is no part of showing it.
#include <sys/resource.h>
#include <time.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "bench/tools/floor_display.h"
#include "bench/tools/floor_plan.h"

namespace {

constexpr int kJoinGap = 8;   // as the saver's presenting gathers patches

volatile std::sig_atomic_t stopping = 0;
void Stop(int) { stopping = 1; }

struct Options {
    std::string variant = "patches", target = "window", clip = "banded", staging = "packed", recording, expect;
    double seconds = 0;
    long ticks = 0, segmentKib = 1024;
    long paceMs = -1;   // the recording's own
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool more = i + 1 < argc;
        if (a == "--variant" && more)
            o.variant = argv[++i];
        else if (a == "--target" && more)
            o.target = argv[++i];
        else if (a == "--staging" && more)
            o.staging = argv[++i];
        else if (a == "--clip" && more)
            o.clip = argv[++i];
        else if (a == "--segment-kib" && more)
            o.segmentKib = std::atol(argv[++i]);
        else if (a == "--seconds" && more)
            o.seconds = std::atof(argv[++i]);
        else if (a == "--ticks" && more)
            o.ticks = std::atol(argv[++i]);
        else if (a == "--pace-ms" && more)
            o.paceMs = std::atol(argv[++i]);
        else if (a == "--expect" && more)
            o.expect = argv[++i];
        else if (a.rfind("--", 0) != 0 && o.recording.empty())
            o.recording = a;
        else
            return false;
    }
    static const char* const kVariants[] = {"rects", "patches", "tick", "xput", "boxes", "wake"};
    bool known = false;
    for (const char* v : kVariants) known |= o.variant == v;
    return known && (o.staging == "packed" || o.staging == "screen") && (o.clip == "banded" || o.clip == "unsorted") &&
           !o.recording.empty() && o.paceMs >= -1 && o.segmentKib > 0 && o.ticks >= 0;
}

// One put as Xlib takes it.
struct Step {
    floor_plan::Put put;
    std::vector<XRectangle> clip;
};

// Every tick's puts, worked out before the clock starts, and where each
// rectangle's pixels start in its tick.
struct Plan {
    std::vector<std::vector<Step>> ticks;
    std::vector<std::vector<size_t>> pixelsAt;
    size_t largestPut = 0;   // bytes
};

Plan MakePlan(const damage_file::Recording& r, const std::string& variant, bool banded) {
    Plan plan;
    plan.ticks.resize(r.ticks.size());
    plan.pixelsAt.resize(r.ticks.size());
    for (size_t t = 0; t < r.ticks.size(); ++t) {
        const std::vector<damage_file::Rect>& rects = r.ticks[t].rects;
        std::vector<floor_plan::Put> puts;
        if (variant == "patches" || variant == "boxes") {
            puts = floor_plan::Patches(rects, kJoinGap);
            if (variant == "boxes")
                for (floor_plan::Put& p : puts) p.clip.clear();
        } else if (variant == "tick" && !rects.empty()) {
            std::vector<uint32_t> all(rects.size());
            std::iota(all.begin(), all.end(), 0);
            puts.push_back(floor_plan::Clipped(rects, std::move(all)));
        } else if (variant == "rects" || variant == "xput") {
            for (uint32_t i = 0; i < rects.size(); ++i) puts.push_back({floor_plan::BoxOf(rects[i]), {}, {i}});
        }
        for (floor_plan::Put& p : puts) {
            Step step{std::move(p), {}};
            if (!banded && !step.put.clip.empty()) {
                step.put.clip.clear();
                for (uint32_t i : step.put.members) step.put.clip.push_back(floor_plan::BoxOf(rects[i]));
            }
            for (const floor_plan::Box& b : step.put.clip) step.clip.push_back({b.x, b.y, b.width, b.height});
            plan.largestPut = std::max(plan.largestPut, size_t(step.put.box.width) * step.put.box.height * 4);
            plan.ticks[t].push_back(std::move(step));
        }
        size_t at = 0;
        for (const damage_file::Rect& q : rects) plan.pixelsAt[t].push_back(at), at += q.Pixels();
    }
    return plan;
}

// Writes `rect`'s pixels into an image whose top left is `origin` on the screen.
void Write(char* image, size_t bytesPerLine, floor_plan::Box origin, const damage_file::Rect& rect,
           const uint32_t* from) {
    char* to = image + size_t(rect.top - origin.y) * bytesPerLine + size_t(rect.left - origin.x) * 4;
    for (int y = 0; y < rect.height; ++y, to += bytesPerLine, from += rect.width)
        std::memcpy(to, from, size_t(rect.width) * 4);
}

struct Counts {
    long ticks = 0, puts = 0, waits = 0;
    double pixels = 0;
};

class Sender {
public:
    Sender(floor_display::Target& t, bool packed, bool banded)
        : t_(t), packed_(packed), ordering_(banded ? YXBanded : Unsorted) {}

    void Tick(const damage_file::Tick& tick, const std::vector<size_t>& pixelsAt, const std::vector<Step>& steps) {
        if (!packed_) {   // every rectangle at its place in the screen's image, then the puts
            for (size_t i = 0; i < tick.rects.size(); ++i)
                Write(t_.image->data, size_t(t_.image->bytes_per_line), {}, tick.rects[i], &tick.pixels[pixelsAt[i]]);
        }
        for (const Step& s : steps) {
            const floor_plan::Box& box = s.put.box;
            Clip(s);
            int x = box.x, y = box.y;
            if (packed_) {
                x = y = 0;
                size_t bytes = size_t(box.width) * box.height * 4;
                if (next_ + bytes > t_.segmentBytes) XSync(t_.display, False), next_ = 0, ++counts.waits;
                t_.image->data = t_.shm.shmaddr + next_;
                t_.image->width = box.width, t_.image->height = box.height, t_.image->bytes_per_line = box.width * 4;
                for (uint32_t i : s.put.members)
                    Write(t_.image->data, size_t(box.width) * 4, box, tick.rects[i], &tick.pixels[pixelsAt[i]]);
                next_ += (bytes + 63) & ~size_t(63);
            }
            if (t_.segmentBytes)
                XShmPutImage(t_.display, t_.drawable, t_.gc, t_.image, x, y, box.x, box.y, box.width, box.height,
                             False);
            else
                XPutImage(t_.display, t_.drawable, t_.gc, t_.image, x, y, box.x, box.y, box.width, box.height);
            ++counts.puts;
        }
        XFlush(t_.display);
        ++counts.ticks;
    }

    Counts counts;

private:
    void Clip(const Step& s) {
        if (!s.clip.empty()) {
            XSetClipRectangles(t_.display, t_.gc, 0, 0, const_cast<XRectangle*>(s.clip.data()), int(s.clip.size()),
                               ordering_);
            for (const XRectangle& r : s.clip) counts.pixels += double(r.width) * r.height;
            clipped_ = true;
            return;
        }
        if (clipped_) XSetClipMask(t_.display, t_.gc, None), clipped_ = false;
        counts.pixels += double(s.put.box.width) * s.put.box.height;
    }

    floor_display::Target& t_;
    bool packed_;
    int ordering_;
    bool clipped_ = false;
    size_t next_ = 0;
};

// What the drawable shows against SCREEN; the number of pixels that differ.
long Compare(floor_display::Target& t, const std::string& path, unsigned width, unsigned height) {
    std::vector<uint32_t> want(size_t(width) * height);
    FILE* f = std::fopen(path.c_str(), "rb");
    size_t got = f ? std::fread(want.data(), 4, want.size(), f) : 0;
    if (f) std::fclose(f);
    if (got != want.size())
        return std::fprintf(stderr, "present_floor: %s is not a screen of %ux%u\n", path.c_str(), width, height), -1;
    XImage* shown = XGetImage(t.display, t.drawable, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!shown) return std::fprintf(stderr, "present_floor: cannot read the drawable back\n"), -1;
    long wrong = 0;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            uint32_t is = uint32_t(XGetPixel(shown, int(x), int(y))) & 0xFFFFFF, should = want[size_t(y) * width + x];
            if (is != should && wrong++ == 0)
                std::fprintf(stderr, "present_floor: first difference at %u,%u: %06x, not %06x\n", x, y, is, should);
        }
    XDestroyImage(shown);
    return wrong;
}

void AddMs(timespec& at, long ms) {
    at.tv_nsec += ms % 1000 * 1000000;
    at.tv_sec += ms / 1000 + at.tv_nsec / 1000000000;
    at.tv_nsec %= 1000000000;
}

}   // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(
            stderr,
            "usage: %s [--variant rects|patches|tick|xput|wake] [--target window|sdl|root] [--clip banded|unsorted]\n"
            "          [--staging packed|screen] [--segment-kib K] [--seconds S] [--ticks N] [--pace-ms MS] [--expect "
            "SCREEN] RECORDING\n",
            argv[0]);
        return 2;
    }
    std::string error;
    std::optional<damage_file::Recording> recording = damage_file::Read(o.recording, error);
    if (!recording) return std::fprintf(stderr, "present_floor: %s\n", error.c_str()), 1;
    if (recording->ticks.empty())
        return std::fprintf(stderr, "present_floor: %s holds no ticks\n", o.recording.c_str()), 1;
    Plan plan = MakePlan(*recording, o.variant, o.clip == "banded");
    rusage setup{};
    getrusage(RUSAGE_SELF, &setup);
    bool packed = o.staging == "packed" && o.variant != "xput" && o.variant != "boxes";
    size_t segment = o.variant == "xput" ? 0 : packed ? std::max(size_t(o.segmentKib) * 1024, plan.largestPut) : 1;
    floor_display::Target t;
    error = floor_display::Open(t, o.target, segment, !packed && segment, recording->width, recording->height);
    if (!error.empty()) return std::fprintf(stderr, "present_floor: %s\n", error.c_str()), 1;

    struct sigaction stop {};
    stop.sa_handler = Stop;   // no SA_RESTART: the sleep ends at once
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGINT, &stop, nullptr);
    long pace = o.paceMs < 0 ? long(recording->tickMs) : o.paceMs;
    timespec next, end;
    clock_gettime(CLOCK_MONOTONIC, &next);
    end = next;
    AddMs(end, long(o.seconds * 1000));
    Sender sender(t, packed, o.clip == "banded");
    long woken = 0;
    for (size_t tick = 0; !stopping && (!o.ticks || woken < o.ticks); tick = (tick + 1) % plan.ticks.size()) {
        AddMs(next, pace);
        if (o.seconds > 0 && (next.tv_sec > end.tv_sec || (next.tv_sec == end.tv_sec && next.tv_nsec > end.tv_nsec)))
            break;
        if (pace && clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) != 0) continue;
        if (o.variant != "wake") sender.Tick(recording->ticks[tick], plan.pixelsAt[tick], plan.ticks[tick]);
        ++woken;
    }
    long wrong = 0;
    if (!o.expect.empty()) {
        XSync(t.display, False);
        wrong = Compare(t, o.expect, recording->width, recording->height);
    }
    const Counts& c = sender.counts;
    std::fprintf(stderr, "present_floor: variant=%s target=%s staging=%s ticks=%ld puts=%ld pixels=%.0f waits=%ld",
                 o.variant.c_str(), o.target.c_str(),
                 packed                ? "packed"
                 : o.variant == "xput" ? "none"
                                       : "screen",
                 woken, c.puts, c.pixels, c.waits);
    std::fprintf(stderr, " setup_cpu_s=%.4f",
                 double(setup.ru_utime.tv_sec + setup.ru_stime.tv_sec) +
                     double(setup.ru_utime.tv_usec + setup.ru_stime.tv_usec) / 1e6);
    if (!o.expect.empty()) std::fprintf(stderr, " wrong=%ld", wrong);
    std::fprintf(stderr, "\n");
    floor_display::Close(t);
    return wrong == 0 ? 0 : 1;
}
