// The first present of a new full-screen window: the whole screen is read
// once for what is not black, since the window starts out black. The saver's
// screen is indexed; a 32-bit one is read through its colours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "win16/backend/native/damage_patches.h"

namespace {

using namespace win16;

// A black screen of the given size with one 148 x 148 frame on it, in the
// 16 colours of the era, black first.
struct IndexedScreen {
    explicit IndexedScreen(ISize s) : size(s), indices(size_t(s.width) * s.height, 0) {
        for (int y = s.height / 2; y < s.height / 2 + 148; ++y)
            std::fill_n(indices.begin() + ptrdiff_t(y) * s.width + s.width / 2, 148, uint8_t(15));
    }
    ISize size;
    std::vector<uint8_t> indices;
    std::vector<uint32_t> palette = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                     0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                     0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    ScreenView View() const { return {size, {}, indices, palette}; }
};

void BM_FirstPresentScanIndexed(benchmark::State& state) {
    const IndexedScreen s({int(state.range(0)), int(state.range(1))});
    std::vector<IRect> pieces;
    for (auto _ : state) {
        pieces.clear();
        native::NonBlackPieces(s.View(), IRect::FromSize(0, 0, s.size.width, s.size.height), pieces);
        benchmark::DoNotOptimize(pieces.data());
    }
    state.counters["pieces"] = double(pieces.size());
}
BENCHMARK(BM_FirstPresentScanIndexed)->Args({1920, 1080})->Args({3840, 2160});

}  // namespace
