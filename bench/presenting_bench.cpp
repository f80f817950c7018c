// Presenting at 1920 × 1080: comparing the damaged part of the screen with
// what the window shows, and copying what changed.
#include <benchmark/benchmark.h>

#include "win16/backend/sdl/changed_pixels.h"

namespace {

using namespace win16;

struct Screens {
    ISize size{1920, 1080};
    std::vector<uint32_t> screen = std::vector<uint32_t>(size_t(size.width) * size.height, 0);
    std::vector<uint32_t> shown = screen;
    sdl::Framebuffer Target() { return {shown.data(), size.width, IRect::FromSize(0, 0, size.width, size.height)}; }
    void Square(int x, int y, uint32_t colour) {
        for (int r = y; r < y + 148; ++r) std::fill_n(screen.begin() + r * size.width + x, 148, colour);
    }
};

// A full-screen black fill over a black screen: nothing to send.
void BM_FullScreenDamageNothingChanged(benchmark::State& state) {
    Screens s;
    std::vector<sdl::Patch> changed;
    for (auto _ : state) {
        changed.clear();
        sdl::CopyChangedPixels({s.size, s.screen}, IRect::FromSize(0, 0, 1920, 1080), s.Target(), changed);
        benchmark::DoNotOptimize(changed.data());
    }
}
BENCHMARK(BM_FullScreenDamageNothingChanged);

// One animation cycle's worth: three frames appear, then all goes black.
void BM_ThreeFramesThenBlack(benchmark::State& state) {
    Screens s;
    std::vector<sdl::Patch> changed;
    size_t patches = 0;
    for (auto _ : state) {
        s.Square(100, 100, 0xFFFFFF);
        s.Square(900, 500, 0xFFFF00);
        s.Square(1700, 150, 0xC0C0C0);
        changed.clear();
        for (IRect r : {IRect::FromSize(100, 100, 148, 148), IRect::FromSize(900, 500, 148, 148),
                        IRect::FromSize(1700, 150, 148, 148)})
            sdl::CopyChangedPixels({s.size, s.screen}, r, s.Target(), changed);
        std::fill(s.screen.begin(), s.screen.end(), 0u);
        sdl::CopyChangedPixels({s.size, s.screen}, IRect::FromSize(0, 0, 1920, 1080), s.Target(), changed);
        patches += changed.size();
    }
    state.counters["patches"] = benchmark::Counter(double(patches), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ThreeFramesThenBlack);

// A thin diagonal stroke in a 148 × 148 box: its pixels are found and sent,
// not its box.
void BM_DiagonalStrokeInItsBox(benchmark::State& state) {
    Screens s;
    std::vector<sdl::Patch> changed;
    int64_t pixels = 0;
    uint32_t colour = 0xFFFFFF;
    for (auto _ : state) {
        for (int i = 0; i < 148; ++i) std::fill_n(s.screen.begin() + (300 + i) * s.size.width + 500 + i, 4, colour);
        colour ^= 0x00FF00;
        changed.clear();
        sdl::CopyChangedPixels({s.size, s.screen}, IRect::FromSize(500, 300, 152, 148), s.Target(), changed);
        for (const sdl::Patch& p : changed) pixels += p.Pixels();
    }
    state.counters["pixels_sent"] = benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DiagonalStrokeInItsBox);

}  // namespace
