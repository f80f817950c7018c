// What the saver asks of GDI on every tick, at 1920 × 1080: frame blits,
// the black fills, and collecting the damage to present.
#include <benchmark/benchmark.h>

#include <vector>

#include "win16/gdi/bitmaps/dib.h"
#include "win16/gdi/gdi.h"
#include "win16/headless.h"
#include "win16/platform.h"
#include "windows.h"

namespace {

// The platform up on a full-HD screen, a display context over all of it,
// and a 148 × 148 frame in a memory context.
struct Scene {
    Scene() {
        driver.StartDirect(module);
        screen = win16::gdi::OpenDisplayDC({0, 0}, win16::Region(win16::IRect{0, 0, 1920, 1080}));
        std::vector<uint32_t> bits(148 * 148);
        for (size_t i = 0; i < bits.size(); ++i) bits[i] = (i % 7 == 0) ? 0xFFFFFF : 0;
        frame = CreateBitmap(148, 148, 1, 32, bits.data());
        mem = CreateCompatibleDC(screen);
        old = SelectObject(mem, frame);
    }
    ~Scene() {
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(frame);
        win16::gdi::CloseDisplayDC(screen);
    }
    static win16::headless::Options FullHd() {
        win16::headless::Options options;
        options.screen = {1920, 1080};
        options.direct = true;
        return options;
    }

    win16::headless::Driver driver{FullHd()};
    win16::ModuleImage module{};
    HDC screen = 0, mem = 0;
    HBITMAP frame = 0;
    HGDIOBJ old = 0;
};

void FullScreenBlackFill(benchmark::State& state) {
    Scene s;
    RECT all{0, 0, 1920, 1080};
    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    for (auto _ : state) {
        FillRect(s.screen, &all, black);
        benchmark::DoNotOptimize(win16::gdi::TakeDamage());
    }
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(FullScreenBlackFill);

// A dithered frame (every 7th pixel white) over another: the row
// comparison's worst case.
void FrameBlit(benchmark::State& state) {
    Scene s;
    int x = 0;
    for (auto _ : state) {
        BitBlt(s.screen, x, 300, 148, 148, s.mem, 0, 0, SRCCOPY);
        x = (x + 97) % (1920 - 148);
    }
    state.SetItemsProcessed(state.iterations() * 148 * 148);
}
BENCHMARK(FrameBlit);

// The saver's own case: a thin diagonal stroke in a black 148 × 148 box,
// blitted over black and then a row lower, the damage taken each time.
void StrokeFrameBlit(benchmark::State& state) {
    Scene s;
    std::vector<uint32_t> bits(148 * 148, 0);
    for (int i = 0; i < 144; ++i)
        for (int w = 0; w < 4; ++w) bits[size_t(i) * 148 + size_t(i + w)] = 0xFFFFFF;
    HBITMAP stroke = CreateBitmap(148, 148, 1, 32, bits.data());
    HGDIOBJ old = SelectObject(s.mem, stroke);
    int y = 300;
    for (auto _ : state) {
        BitBlt(s.screen, 600, y, 148, 148, s.mem, 0, 0, SRCCOPY);
        benchmark::DoNotOptimize(win16::gdi::TakeDamage());
        y = y == 300 ? 301 : 300;
    }
    SelectObject(s.mem, old);
    DeleteObject(stroke);
    state.SetItemsProcessed(state.iterations() * 148 * 148);
}
BENCHMARK(StrokeFrameBlit);

// A frame-sized black fill over a frame just drawn: the erase strips' work.
void FrameFill(benchmark::State& state) {
    Scene s;
    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    RECT frame{300, 300, 448, 448};
    for (auto _ : state) {
        BitBlt(s.screen, 300, 300, 148, 148, s.mem, 0, 0, SRCCOPY);
        FillRect(s.screen, &frame, black);
    }
    state.SetItemsProcessed(state.iterations() * 148 * 148);
}
BENCHMARK(FrameFill);

// One strike step: three blits, two erase strips, the damage taken.
void StrikeStep(benchmark::State& state) {
    Scene s;
    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    for (auto _ : state) {
        BitBlt(s.screen, 41, 153, 148, 148, s.mem, 0, 0, SRCCOPY);
        BitBlt(s.screen, 1292, 288, 148, 148, s.mem, 0, 0, SRCCOPY);
        BitBlt(s.screen, 53, 893, 148, 148, s.mem, 0, 0, SRCCOPY);
        RECT first{189, 153, 500, 301}, second{189, 301, 337, 600};
        FillRect(s.screen, &first, black);
        FillRect(s.screen, &second, black);
        benchmark::DoNotOptimize(win16::gdi::TakeDamage());
    }
}
BENCHMARK(StrikeStep);

// One fade step: three blits and the whole screen blackened.
void FadeStep(benchmark::State& state) {
    Scene s;
    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    RECT all{0, 0, 1920, 1080};
    for (auto _ : state) {
        BitBlt(s.screen, 41, 153, 148, 148, s.mem, 0, 0, SRCCOPY);
        BitBlt(s.screen, 1292, 288, 148, 148, s.mem, 0, 0, SRCCOPY);
        BitBlt(s.screen, 53, 893, 148, 148, s.mem, 0, 0, SRCCOPY);
        FillRect(s.screen, &all, black);
        benchmark::DoNotOptimize(win16::gdi::TakeDamage());
    }
}
BENCHMARK(FadeStep);

void DecodeFrameDib(benchmark::State& state) {
    std::vector<uint8_t> dib(40 + 64 + 11248, 0);
    const uint8_t header[] = {40, 0, 0, 0, 148, 0, 0, 0, 148, 0, 0, 0, 1, 0, 4, 0};
    std::copy(std::begin(header), std::end(header), dib.begin());
    for (size_t i = 104; i < dib.size(); ++i) dib[i] = static_cast<uint8_t>(i * 31);
    for (auto _ : state) benchmark::DoNotOptimize(win16::gdi::DecodeDib(dib));
    state.SetItemsProcessed(state.iterations() * 148 * 148);
}
BENCHMARK(DecodeFrameDib);

}  // namespace
