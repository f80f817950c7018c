// The running saver end to end on the headless platform at full HD: the
// first frame after start, one animation tick, and a key press to the end.
// The task runs on the driver's application thread, so these are wall-clock
// times. One saver runs per process, started by the first benchmark.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "win16/headless.h"
#include "windows.h"

namespace korvane {
const win16::ModuleImage& ModuleImage();
}

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint32_t kTickMs = 55;

std::unique_ptr<win16::headless::Driver>& Saver() {
    static std::unique_ptr<win16::headless::Driver> driver;
    return driver;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        win16::headless::Options options;
        options.screen = {1920, 1080};
        Saver() = std::make_unique<win16::headless::Driver>(options);
        auto begin = Clock::now();
        Saver()->Start(korvane::ModuleImage(), "/s");
        state.SetIterationTime(Seconds(Clock::now() - begin));
        if (Saver()->Finished()) state.SkipWithError("the saver did not start");
    }
}
BENCHMARK(StartToFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void AnimationTick(benchmark::State& state) {
    if (!Saver() || Saver()->Finished()) {
        state.SkipWithError("no running saver");
        return;
    }
    Clock::duration busy{};
    for (auto _ : state) {
        auto begin = Clock::now();
        Saver()->Advance(kTickMs);
        busy += Clock::now() - begin;
    }
    // The share of one core that the saver needs at its frame rate.
    state.counters["core"] = Seconds(busy) / (double(state.iterations()) * kTickMs / 1000.0);
}
BENCHMARK(AnimationTick)->UseRealTime()->Unit(benchmark::kMicrosecond);

void KeyPressToEnd(benchmark::State& state) {
    for (auto _ : state) {
        if (!Saver() || Saver()->Finished()) {
            state.SkipWithError("no running saver");
            break;
        }
        auto begin = Clock::now();
        Saver()->KeyPress(VK_SPACE);
        state.SetIterationTime(Seconds(Clock::now() - begin));
        if (!Saver()->Finished()) state.SkipWithError("the key did not end the saver");
    }
    // Gone before the platform's own statics are.
    Saver().reset();
}
BENCHMARK(KeyPressToEnd)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
