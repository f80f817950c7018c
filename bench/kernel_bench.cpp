// KERNEL's per-message and start-up costs: far pointers (every message
// that carries a pointer maps one), string and resource lookups, and the
// instance registration at start.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "win16/headless.h"
#include "win16/kernel/instance_lock.h"
#include "win16/platform.h"
#include "windows.h"

namespace korvane {
const win16::ModuleImage& ModuleImage();
}

namespace {

std::string ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "win16-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// The korvane module, up for the length of a benchmark, in scratch folders.
class RunningModule {
public:
    RunningModule() { driver_.StartDirect(korvane::ModuleImage()); }

private:
    static win16::headless::Options Direct() {
        win16::headless::Options options;
        options.direct = true;
        return options;
    }

    win16::headless::Driver driver_{Direct()};
};

void BM_FarPointerRoundTrip(benchmark::State& state) {
    MSG msg{};
    for (auto _ : state) {
        SEGPTR p = MapLS(&msg);
        benchmark::DoNotOptimize(MapSL(p));
        UnMapLS(p);
    }
}
BENCHMARK(BM_FarPointerRoundTrip);

// With many selectors live, mapping one more costs the same.
void BM_FarPointerRoundTripWithLiveSelectors(benchmark::State& state) {
    std::vector<int> cells(static_cast<size_t>(state.range(0)));
    std::vector<SEGPTR> live;
    for (int& c : cells) live.push_back(MapLS(&c));
    MSG msg{};
    for (auto _ : state) {
        SEGPTR p = MapLS(&msg);
        benchmark::DoNotOptimize(MapSL(p));
        UnMapLS(p);
    }
    for (SEGPTR p : live) UnMapLS(p);
}
BENCHMARK(BM_FarPointerRoundTripWithLiveSelectors)->Arg(16)->Arg(8000);

void BM_LoadString(benchmark::State& state) {
    RunningModule module;
    char buffer[256];
    for (auto _ : state) benchmark::DoNotOptimize(LoadString(win16::ModuleInstance(), 1008, buffer, sizeof buffer));
}
BENCHMARK(BM_LoadString);

void BM_FindLoadLockFreeResource(benchmark::State& state) {
    RunningModule module;
    HINSTANCE inst = win16::ModuleInstance();
    for (auto _ : state) {
        HGLOBAL sound = LoadResource(inst, FindResource(inst, "Sound", "WAVE"));
        benchmark::DoNotOptimize(LockResource(sound));
        GlobalUnlock(sound);
        FreeResource(sound);
    }
}
BENCHMARK(BM_FindLoadLockFreeResource);

// Start-up: look for live instances and register this one.
void BM_RegisterInstance(benchmark::State& state) {
    std::string folder = ScratchFolder();
    for (auto _ : state) {
        auto lock = win16::kernel::InstanceLock::Register(folder, "KORVANE");
        benchmark::DoNotOptimize(lock);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RegisterInstance)->Unit(benchmark::kMicrosecond);

}  // namespace
