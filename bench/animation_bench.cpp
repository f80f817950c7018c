// One whole animation cycle (the three ticks of phases 0, 1 and 2) of the
// running saver on the headless platform, at three screen sizes. Each size
// runs its own saver; the task runs on the driver's application thread, so
// these are wall-clock times of the work the saver does per cycle.
#include <benchmark/benchmark.h>

#include <memory>

#include "win16/headless.h"

namespace korvane {
const win16::ModuleImage& ModuleImage();
}

namespace {

constexpr uint32_t kTickMs = 55;

void AnimationCycle(benchmark::State& state) {
    win16::headless::Options options;
    options.screen = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    auto saver = std::make_unique<win16::headless::Driver>(options);
    saver->Start(korvane::ModuleImage(), "/s");
    if (saver->Finished()) {
        state.SkipWithError("the saver did not start");
        return;
    }
    for (auto _ : state)
        for (int tick = 0; tick < 3; ++tick) saver->Advance(kTickMs);
    state.counters["pixels"] = double(options.screen.width) * options.screen.height;
    saver->KeyPress(0x20);
}
BENCHMARK(AnimationCycle)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
