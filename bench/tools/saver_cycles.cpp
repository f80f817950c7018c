// The running saver on the headless platform, seen tick by tick.
//
//   saver_cycles count WIDTH HEIGHT SECONDS
//     the pixels that really change on the screen from one tick to the next
//     (the changed-pixel limit: what any presenting must send at least) and
//     the pixels GDI reported as damaged, per phase and per second;
//   saver_cycles run WIDTH HEIGHT CYCLES
//     CYCLES whole three-tick cycles; under
//     `valgrind --tool=callgrind --instr-atstart=no` only they are counted,
//     on every thread (the task runs on the driver's application thread).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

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

void RunCycles(win16::headless::Driver& saver, int cycles) {
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    for (int c = 0; c < cycles; ++c)
        for (int t = 0; t < kTicksPerCycle; ++t) saver.Advance(kTickMs);
    CALLGRIND_STOP_INSTRUMENTATION;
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 || (std::strcmp(argv[1], "count") != 0 && std::strcmp(argv[1], "run") != 0)) {
        std::fprintf(stderr, "usage: %s count|run WIDTH HEIGHT SECONDS|CYCLES\n", argv[0]);
        return 2;
    }
    auto saver = StartSaver(std::atoi(argv[2]), std::atoi(argv[3]));
    if (!saver) {
        std::fprintf(stderr, "the saver did not start\n");
        return 1;
    }
    int n = std::atoi(argv[4]);
    if (std::strcmp(argv[1], "count") == 0) Count(*saver, n);
    else RunCycles(*saver, n);
    saver->KeyPress(0x20);
    return 0;
}
