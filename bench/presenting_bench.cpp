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
    std::vector<IRect> changed;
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
    std::vector<IRect> changed;
    size_t rects = 0;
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
        rects += changed.size();
    }
    state.counters["rects"] = benchmark::Counter(double(rects), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ThreeFramesThenBlack);

}  // namespace
