// What a dialog asks of text: a line of DrawText with a mnemonic, TextOut
// of twenty characters, and the first realising of a font (glyphs rendered
// and cached).
#include <benchmark/benchmark.h>

#include "win16/gdi/gdi.h"
#include "win16/headless.h"
#include "win16/platform.h"
#include "windows.h"

namespace {

// Times text calls against a headless 640 by 480 screen. Each benchmark builds its own Scene
// before its loop, so start-up and tear-down stay outside the timing, then repeats one call on the
// Scene's DC with the Scene's font selected. The drawing benchmarks also take the damage on every
// pass, so that cost is part of their figures.
struct Scene {
    Scene() {
        driver.StartDirect(module);
        // The region spans the same 640 by 480 that Vga() gives the driver; change both together.
        screen = win16::gdi::OpenDisplayDC({0, 0}, win16::Region(win16::IRect{0, 0, 640, 480}));
        // A negative height asks for 11 pixels of character height, not of cell height.
        font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        SelectObject(screen, font);
    }
    ~Scene() {
        // A font must not be deleted while a DC holds it, so a stock font takes its place first.
        SelectObject(screen, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
        win16::gdi::CloseDisplayDC(screen);
    }
    static win16::headless::Options Vga() {
        win16::headless::Options options;
        options.screen = {640, 480};
        options.direct = true;
        return options;
    }
    // Declared first, so it is built before the constructor body uses it and destroyed after the
    // destructor body has closed the DC.
    win16::headless::Driver driver{Vga()};
    win16::ModuleImage module{};
    HDC screen = 0;
    HFONT font = 0;
};

// Alternating colours, so every call really changes pixels.
void BM_DrawTextDialogLine(benchmark::State& state) {
    Scene scene;
    int i = 0;
    for (auto _ : state) {
        // Even passes draw in dark blue, odd ones in black.
        SetTextColor(scene.screen, (i++ & 1) ? RGB(0, 0, 0) : RGB(0, 0, 128));
        RECT r{20, 20, 300, 33};
        benchmark::DoNotOptimize(DrawText(scene.screen, "&Delay before the password is asked:", -1, &r,
                                          DT_SINGLELINE | DT_VCENTER));
        win16::gdi::TakeDamage();
    }
}
BENCHMARK(BM_DrawTextDialogLine);

void BM_DrawTextWordBreakParagraph(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // 200 pixels wide, so the text has to wrap.
        RECT r{20, 20, 220, 120};
        benchmark::DoNotOptimize(DrawText(scene.screen,
                                          "The password you typed is not the one set. Type it again, "
                                          "minding the case of its letters.",
                                          -1, &r, DT_WORDBREAK));
        win16::gdi::TakeDamage();
    }
}
BENCHMARK(BM_DrawTextWordBreakParagraph);

void BM_TextOutTwentyCharacters(benchmark::State& state) {
    Scene scene;
    int i = 0;
    for (auto _ : state) {
        SetTextColor(scene.screen, (i++ & 1) ? RGB(0, 0, 0) : RGB(128, 0, 0));
        // The count leaves out the terminating null.
        benchmark::DoNotOptimize(TextOut(scene.screen, 40, 60, "Twenty characters ok", 20));
        win16::gdi::TakeDamage();
    }
}
BENCHMARK(BM_TextOutTwentyCharacters);

void BM_GetTextExtentTwentyCharacters(benchmark::State& state) {
    Scene scene;
    // Measuring draws nothing, so there is no damage to take.
    for (auto _ : state) benchmark::DoNotOptimize(GetTextExtent(scene.screen, "Twenty characters ok", 20));
}
BENCHMARK(BM_GetTextExtentTwentyCharacters);

// A new size each time, so the face is found and its glyphs rendered anew.
void BM_RealiseNewFont(benchmark::State& state) {
    Scene scene;
    int height = 8;
    for (auto _ : state) {
        // Heights run from -16 (8 % 400 + 8) on the first pass to -215 on the 200th.
        HFONT f = CreateFont(-(height++ % 400 + 8), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
        HGDIOBJ old = SelectObject(scene.screen, f);
        TEXTMETRIC tm{};
        benchmark::DoNotOptimize(GetTextMetrics(scene.screen, &tm));
        // Puts the Scene's font back so that f can be deleted.
        SelectObject(scene.screen, old);
        DeleteObject(f);
    }
}
// Sizes would repeat after 400 passes; 200 keeps each one new within a run.
BENCHMARK(BM_RealiseNewFont)->Iterations(200);

}  // namespace
