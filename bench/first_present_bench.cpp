// The first present of a new full-screen window: the whole screen is read
// once for what is not black, since the window starts out black. The saver's
// screen is indexed; a 32-bit one is read through its colours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "win16/backend/native/damage_patches.h"
#include "win16/gdi/screen/screen_palette.h"

namespace {

using namespace win16;

// A black screen of the given size with one 148 x 148 white frame on it,
// in the screen's own palette: its 256 entries, of which only the era's 16
// colours are taken at the start, the others black until drawn.
struct IndexedScreen {
    explicit IndexedScreen(ISize s) : size(s), indices(size_t(s.width) * s.height, colours.IndexOf(0)) {
        const uint8_t white = colours.IndexOf(0xFFFFFF);
        for (int y = s.height / 2; y < s.height / 2 + 148; ++y)
            std::fill_n(indices.begin() + ptrdiff_t(y) * s.width + s.width / 2, 148, white);
    }
    gdi::ScreenPalette colours;
    ISize size;
    std::vector<uint8_t> indices;
    ScreenView View() const { return {size, {}, indices, colours.Colours()}; }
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
