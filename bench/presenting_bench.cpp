// Presenting at 1920 × 1080 without an X server: what the backend does with
// the screen's damage before the puts (grouping it into patches, reading the
// patches into staging memory), and the scan of a new window's first present.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "win16/backend/sdl/clip_bands.h"
#include "win16/backend/sdl/damage_patches.h"

namespace {

using namespace win16;

struct Screen {
    ISize size{1920, 1080};
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(size.width) * size.height, 0);
    ScreenView View() const { return {size, pixels}; }
};

// The damage of one step of the animation, as exact damage reports it: a
// thin diagonal stroke, one rectangle a row, in three frames of 148 × 148.
std::vector<IRect> StrokeDamage() {
    std::vector<IRect> damage;
    for (IPoint at : {IPoint{100, 100}, IPoint{900, 500}, IPoint{1700, 150}})
        for (int i = 0; i < 148; ++i) damage.push_back(IRect::FromSize(at.x + i, at.y + i, 4, 1));
    // Row by row, as GDI reports it.
    std::stable_sort(damage.begin(), damage.end(), [](const IRect& a, const IRect& b) { return a.top < b.top; });
    return damage;
}

void BM_GroupAStepsDamage(benchmark::State& state) {
    const std::vector<IRect> damage = StrokeDamage();
    const IRect screen = IRect::FromSize(0, 0, 1920, 1080);
    std::vector<sdl::Patch> patches;
    for (auto _ : state) {
        sdl::GroupIntoPatches(damage, screen, {0, 0}, patches);
        benchmark::DoNotOptimize(patches.data());
    }
    state.counters["patches"] = double(patches.size());
}
BENCHMARK(BM_GroupAStepsDamage);

// Grouping and reading into staging memory, as a present does before its
// puts; the staging holds each patch's bounds.
void BM_StageAStepsDamage(benchmark::State& state) {
    Screen s;
    const std::vector<IRect> damage = StrokeDamage();
    std::vector<uint32_t> staging(size_t(1) << 18);
    std::vector<sdl::Patch> patches;
    int64_t pixels = 0;
    for (auto _ : state) {
        sdl::GroupIntoPatches(damage, IRect::FromSize(0, 0, 1920, 1080), {0, 0}, patches);
        size_t next = 0;
        for (const sdl::Patch& p : patches) {
            sdl::StagePatch(s.View(), {0, 0}, p, staging.data() + next);
            next += size_t(p.bounds.Width()) * p.bounds.Height();
            pixels += p.Pixels();
        }
        benchmark::DoNotOptimize(staging.data());
    }
    state.counters["pixels_sent"] = benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StageAStepsDamage);

// The clip of one present: the pieces of a step's patches, in bands.
void BM_BandAStepsPieces(benchmark::State& state) {
    const std::vector<IRect> damage = StrokeDamage();
    std::vector<sdl::Patch> patches;
    sdl::GroupIntoPatches(damage, IRect::FromSize(0, 0, 1920, 1080), {0, 0}, patches);
    std::vector<IRect> pieces, bands;
    for (const sdl::Patch& p : patches) pieces.insert(pieces.end(), p.pieces.begin(), p.pieces.end());
    // Top to bottom, as the staging merges them; with a strip beside the
    // strokes, as an erase strip lies beside a frame, they are banded anew.
    if (state.range(0)) pieces.push_back(IRect::FromSize(1000, 100, 6, 148));
    std::stable_sort(pieces.begin(), pieces.end(), [](const IRect& a, const IRect& b) { return a.top < b.top; });
    sdl::ClipBands clip;
    for (auto _ : state) {
        bands.clear();
        clip.Build(pieces, bands);
        benchmark::DoNotOptimize(bands.data());
    }
    state.counters["bands"] = double(bands.size());
}
BENCHMARK(BM_BandAStepsPieces)->Arg(0)->Arg(1);

// A new window's first present over a black screen with a frame on it: the
// whole screen is read once to find what is not black.
void BM_FirstPresentScan(benchmark::State& state) {
    Screen s;
    for (int y = 500; y < 648; ++y) std::fill_n(s.pixels.begin() + y * 1920 + 900, 148, 0xFFFFFFu);
    std::vector<IRect> pieces;
    for (auto _ : state) {
        pieces.clear();
        sdl::NonBlackPieces(s.View(), IRect::FromSize(0, 0, 1920, 1080), pieces);
        benchmark::DoNotOptimize(pieces.data());
    }
    state.counters["pieces"] = double(pieces.size());
}
BENCHMARK(BM_FirstPresentScan);

}  // namespace
