// The running saver on the headless platform, seen tick by tick.
//
//   saver_cycles count WIDTH HEIGHT SECONDS
//     the pixels that really change on the screen from one tick to the next
//     (the changed-pixel limit: what any presenting must send at least) and
//     the pixels GDI reported as damaged, per phase and per second;
//   saver_cycles run WIDTH HEIGHT CYCLES [IDLE_MS]
//     CYCLES whole three-tick cycles; under
//     `valgrind --tool=callgrind --instr-atstart=no` only they are counted,
//     on every thread (the task runs on the driver's application thread);
//     with IDLE_MS, the machine is left idle that long (real time) before
//     each tick, as the running saver leaves it between its wakes, and the
//     mean time a tick took is printed (0: ticks back to back): a tick
//     after 55 ms of idle finds the caches cold, as in a real run;
//   saver_cycles damage WIDTH HEIGHT SECONDS OUT [AFTER_TICK SCREEN]
//     from a black screen on, at least SECONDS of ticks and then on to the
//     next black screen (whole cycles, so that a replay may loop): each
//     tick's damage as the backend's Present received it, with the pixels
//     inside, into OUT (layout in damage_file.h); with AFTER_TICK and
//     SCREEN, also the screen as it stood after that tick (1-based) into
//     SCREEN, as raw u32 0x00RRGGBB little-endian, row after row.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "bench/tools/damage_file.h"
#include "win16/headless.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#endif

namespace korvane {
const win16::ModuleImage& ModuleImage();
}

namespace {

constexpr uint32_t kTickMs = 55;
constexpr int kTicksPerCycle = 3;
constexpr uint32_t kWarmUpMs = 2000;

std::unique_ptr<win16::headless::Driver> StartSaver(int width, int height) {
    win16::headless::Options options;
    options.screen = {width, height};
    auto saver = std::make_unique<win16::headless::Driver>(options);
    saver->Start(korvane::ModuleImage(), "/s");
    if (saver->Finished()) return nullptr;
    saver->Advance(kWarmUpMs);
    return saver;
}

// idleMs < 0: no idle, and nothing printed.
void RunCycles(win16::headless::Driver& saver, int cycles, int idleMs) {
    using Clock = std::chrono::steady_clock;
    Clock::duration ticking{};
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    for (int c = 0; c < cycles; ++c)
        for (int t = 0; t < kTicksPerCycle; ++t) {
            if (idleMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(idleMs));
            Clock::time_point start = Clock::now();
            saver.Advance(kTickMs);
            ticking += Clock::now() - start;
        }
    CALLGRIND_STOP_INSTRUMENTATION;
    if (idleMs >= 0 && cycles > 0)
        std::printf("us_per_tick=%.1f idle_ms=%d ticks=%d\n",
                    std::chrono::duration<double, std::micro>(ticking).count() / (cycles * kTicksPerCycle), idleMs,
                    cycles * kTicksPerCycle);
}

int Count(win16::headless::Driver& saver, int seconds) {
    int ticks = static_cast<int>(seconds * 1000 / kTickMs);
    double changed[kTicksPerCycle] = {}, damaged[kTicksPerCycle] = {};
    int counted[kTicksPerCycle] = {};
    std::vector<uint32_t> before = saver.ScreenPixels();
    int phase = -1;
    for (int t = 0; t < ticks; ++t) {
        size_t presents = saver.Presents().size();
        saver.Advance(kTickMs);
        std::vector<uint32_t> now = saver.ScreenPixels();
        double d = 0;
        for (size_t i = presents; i < saver.Presents().size(); ++i)
            for (const win16::IRect& r : saver.Presents()[i].damage) d += double(r.Width()) * r.Height();
        size_t c = 0;
        for (size_t i = 0; i < now.size(); ++i) c += now[i] != before[i];
        before.swap(now);
        // The tick that leaves the screen black ends a cycle; ticks before
        // the first such one are not counted.
        bool black = std::all_of(before.begin(), before.end(), [](uint32_t p) { return p == 0; });
        phase = black ? 2 : phase < 0 ? -1 : (phase + 1) % kTicksPerCycle;
        if (phase < 0) continue;
        changed[phase] += double(c);
        damaged[phase] += d;
        ++counted[phase];
    }
    double perSecondChanged = 0, perSecondDamaged = 0;
    for (int p = 0; p < kTicksPerCycle; ++p) {
        if (!counted[p]) continue;
        std::printf("phase %d: changed %.0f px, damaged %.0f px (mean of %d)\n", p, changed[p] / counted[p],
                    damaged[p] / counted[p], counted[p]);
        perSecondChanged += changed[p];
        perSecondDamaged += damaged[p];
    }
    double span = double(ticks) * kTickMs / 1000.0;
    std::printf("changed_px_per_s=%.0f damaged_px_per_s=%.0f\n", perSecondChanged / span, perSecondDamaged / span);
    return 0;
}

bool ShownBlack(win16::headless::Driver& saver) {
    win16::ScreenView shown = saver.Backend().Shown();
    return std::all_of(shown.pixels.begin(), shown.pixels.end(), [](uint32_t p) { return p == 0; });
}

// The presents of one tick: their rectangles in order, each with the pixels
// it shows once the tick is over (a tick has one present; should it have
// more, each one's rectangles are kept, with the pixels the tick left).
damage_file::Tick RecordTick(win16::headless::Driver& saver) {
    size_t presents = saver.Presents().size();
    saver.Advance(kTickMs);
    win16::ScreenView shown = saver.Backend().Shown();
    win16::IRect screen{0, 0, shown.size.width, shown.size.height};
    damage_file::Tick tick;
    for (size_t i = presents; i < saver.Presents().size(); ++i)
        for (const win16::IRect& d : saver.Presents()[i].damage) {
            win16::IRect r = d.Intersect(screen);
            if (r.Empty()) continue;
            tick.rects.push_back({uint16_t(r.left), uint16_t(r.top), uint16_t(r.Width()), uint16_t(r.Height())});
            size_t at = tick.pixels.size();
            tick.pixels.resize(at + size_t(r.Width()) * r.Height());
            for (int y = r.top; y < r.bottom; ++y, at += size_t(r.Width()))
                shown.ReadRow(y, r.left, r.right, &tick.pixels[at]);
        }
    return tick;
}

bool WriteScreen(const std::string& path, const win16::ScreenView& shown) {
    std::vector<uint32_t> row(size_t(shown.size.width));
    std::vector<uint8_t> out;
    out.reserve(row.size() * 4 * size_t(shown.size.height));
    for (int y = 0; y < shown.size.height; ++y) {
        shown.ReadRow(y, 0, shown.size.width, row.data());
        for (uint32_t p : row)
            for (int i = 0; i < 4; ++i) out.push_back(uint8_t(p >> (8 * i)));
    }
    return damage_file::WriteAll(path, out);
}

int RecordDamage(win16::headless::Driver& saver, int seconds, const char* out, int afterTick, const char* screenPath) {
    constexpr int kMaxTicksToBlack = 1000;
    int waited = 0;
    while (!ShownBlack(saver))
        if (saver.Advance(kTickMs), ++waited > kMaxTicksToBlack) {
            std::fprintf(stderr, "the screen never went black\n");
            return 1;
        }
    win16::ScreenView shown = saver.Backend().Shown();
    damage_file::Recording recording{uint32_t(shown.size.width), uint32_t(shown.size.height), kTickMs, {}};
    size_t least = size_t(seconds) * 1000 / kTickMs;
    bool shot = false;
    for (size_t t = 0; t < least || !ShownBlack(saver); ++t) {
        if (t > least + kMaxTicksToBlack) {
            std::fprintf(stderr, "the screen did not go black again\n");
            return 1;
        }
        recording.ticks.push_back(RecordTick(saver));
        if (screenPath && int(t + 1) == afterTick) {
            if (!WriteScreen(screenPath, saver.Backend().Shown()))
                return std::fprintf(stderr, "cannot write %s\n", screenPath), 1;
            shot = true;
        }
    }
    if (screenPath && !shot) return std::fprintf(stderr, "the recording has no tick %d\n", afterTick), 1;
    if (!damage_file::Write(out, recording)) return std::fprintf(stderr, "cannot write %s\n", out), 1;
    size_t rects = 0, pixels = 0;
    for (const damage_file::Tick& t : recording.ticks) rects += t.rects.size(), pixels += t.pixels.size();
    std::printf("ticks=%zu rects=%zu pixels=%zu\n", recording.ticks.size(), rects, pixels);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool damage = argc > 1 && std::strcmp(argv[1], "damage") == 0;
    bool run = argc > 1 && std::strcmp(argv[1], "run") == 0 && (argc == 5 || argc == 6);
    bool countOrRun = run || (argc == 5 && std::strcmp(argv[1], "count") == 0);
    if (!countOrRun && !(damage && (argc == 6 || argc == 8))) {
        std::fprintf(stderr,
                     "usage: %s count WIDTH HEIGHT SECONDS\n"
                     "       %s run WIDTH HEIGHT CYCLES [IDLE_MS]\n"
                     "       %s damage WIDTH HEIGHT SECONDS OUT [AFTER_TICK SCREEN]\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    auto saver = StartSaver(std::atoi(argv[2]), std::atoi(argv[3]));
    if (!saver) {
        std::fprintf(stderr, "the saver did not start\n");
        return 1;
    }
    int n = std::atoi(argv[4]);
    int status = 0;
    if (damage)
        status = RecordDamage(*saver, n, argv[5], argc == 8 ? std::atoi(argv[6]) : 0, argc == 8 ? argv[7] : nullptr);
    else if (std::strcmp(argv[1], "count") == 0) Count(*saver, n);
    else RunCycles(*saver, n, argc == 6 ? std::max(std::atoi(argv[5]), 0) : -1);
    saver->KeyPress(0x20);
    return status;
}
