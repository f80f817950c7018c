// KERNEL's per-message and start-up costs: far pointers (every message
// that carries a pointer maps one), string and resource lookups, and the
// instance registration at start.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "win16/backend.h"
#include "win16/kernel/instance_lock.h"
#include "win16/platform.h"
#include "windows.h"

namespace korvane {
const win16::ModuleImage& ModuleImage();
}

namespace {

class IdleBackend : public win16::Backend {
public:
    win16::ISize ScreenSize() override { return {640, 480}; }
    void Present(const win16::ScreenView&, std::span<const win16::IRect>, const win16::PresentInfo&) override {}
    void WaitForInput(std::optional<uint64_t>) override {}
    uint64_t NowMs() override { return 0; }
    int64_t CalendarSeconds() override { return 0; }
    win16::IPoint CursorPos() override { return {}; }
    void SetCursorPos(win16::IPoint) override {}
    void AttachAudio(win16::AudioSource*) override {}
};

std::string ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "win16-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// The korvane module, up for the length of a benchmark.
class RunningModule {
public:
    RunningModule() : folder_(ScratchFolder()) {
        win16::PlatformOptions options;
        options.runtimeDirectory = folder_;
        options.windowsDirectory = folder_;
        win16::Initialise(backend_, korvane::ModuleImage(), options);
    }
    ~RunningModule() {
        win16::Shutdown();
        std::filesystem::remove_all(folder_);
    }

private:
    IdleBackend backend_;
    std::string folder_;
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
