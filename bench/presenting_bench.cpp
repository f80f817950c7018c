// Presenting at 1920 × 1080 without an X server: what the backend does with
// the screen's damage before the puts (grouping it into patches, reading the
// patches into staging memory), and the scan of a new window's first present.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "win16/backend/native/clip_bands.h"
#include "win16/backend/native/damage_patches.h"
#include "win16/backend/x11/x11_shm_staging.h"
#include "win16/changed_bands.h"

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
    std::vector<native::Patch> patches;
    native::PatchGrouper grouper;
    for (auto _ : state) {
        grouper.Group(damage, screen, {0, 0}, patches);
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
    std::vector<native::Patch> patches;
    native::PatchGrouper grouper;
    int64_t pixels = 0;
    for (auto _ : state) {
        grouper.Group(damage, IRect::FromSize(0, 0, 1920, 1080), {0, 0}, patches);
        size_t next = 0;
        for (const native::Patch& p : patches) {
            native::StagePatch(s.View(), {0, 0}, p, staging.data() + next);
            next += size_t(p.bounds.Width()) * p.bounds.Height();
            pixels += p.Pixels();
        }
        benchmark::DoNotOptimize(staging.data());
    }
    state.counters["pixels_sent"] = benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StageAStepsDamage);

// A bolt's damage as GDI reports it: per-row runs of a wandering stroke
// with a branch beside it, a run the row above had exactly extending that
// row's rectangle down (every few rows the stroke stands still).
std::vector<IRect> BoltDamage() {
    std::vector<IRect> damage;
    core::RowRects rows(damage);
    std::vector<core::Run> runs;
    for (IPoint at : {IPoint{100, 100}, IPoint{900, 500}, IPoint{1700, 150}}) {
        int x = at.x + 70, branch = at.x + 90;
        for (int y = at.y; y < at.y + 148; ++y) {
            if (y % 4) x += (y * 7 % 5) - 2;   // still every fourth row
            if (y % 3) branch += 1;
            runs.assign({{x, x + 3}});
            if (y < at.y + 100) runs.push_back({branch, branch + 2});
            if (runs.size() == 2 && runs[1].left < runs[0].right + core::kJoinGap) runs.pop_back();
            rows.AddRow(y, runs);
        }
    }
    std::stable_sort(damage.begin(), damage.end(), [](const IRect& a, const IRect& b) { return a.top < b.top; });
    return damage;
}

// The clip of one present: the pieces of a step's patches, in bands, top to
// bottom as the staging merges them; thin strokes (0) come banded already,
// a bolt's (1) are banded anew.
void BM_BandAStepsPieces(benchmark::State& state) {
    const std::vector<IRect> damage = state.range(0) ? BoltDamage() : StrokeDamage();
    std::vector<native::Patch> patches;
    native::PatchGrouper grouper;
    grouper.Group(damage, IRect::FromSize(0, 0, 1920, 1080), {0, 0}, patches);
    std::vector<IRect> pieces, bands;
    for (const native::Patch& p : patches) pieces.insert(pieces.end(), p.pieces.begin(), p.pieces.end());
    std::stable_sort(pieces.begin(), pieces.end(), [](const IRect& a, const IRect& b) { return a.top < b.top; });
    state.counters["pieces"] = double(pieces.size());
    native::ClipBands clip;
    for (auto _ : state) {
        bands.clear();
        clip.Build(pieces, bands);
        benchmark::DoNotOptimize(bands.data());
    }
    state.counters["bands"] = double(bands.size());
}
BENCHMARK(BM_BandAStepsPieces)->Arg(0)->Arg(1);

// A private X server of 1920 x 1080 for the puts, and the CPU it spends.
class PrivateXvfb {
public:
    PrivateXvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-noreset", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = XOpenDisplay((":" + number).c_str());
    }
    ~PrivateXvfb() {
        if (display_) XCloseDisplay(display_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Display* display() const { return display_; }
    // The server's CPU time so far, in ns, over all its threads.
    int64_t CpuNs() const {
        int64_t sum = 0;
        std::ifstream tasks("/proc/" + std::to_string(pid_) + "/schedstat");
        tasks >> sum;
        return sum;
    }

private:
    pid_t pid_ = -1;
    Display* display_ = nullptr;
};

// One step's damage put to a full-screen window and waited for: the
// server's CPU per present is the counter; the step moves each time, as the
// animation's frames do, so that the server's rows are as cold as they are.
void BM_PresentAStepOnXvfb(benchmark::State& state) {
    PrivateXvfb x;
    if (!x.display()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    Display* d = x.display();
    XSetWindowAttributes a{};
    a.override_redirect = True;
    ::Window window = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 1920, 1080, 0, CopyFromParent, InputOutput,
                                    CopyFromParent, CWOverrideRedirect, &a);
    XMapWindow(d, window);
    XSync(d, False);
    auto staging = native::X11ShmStaging::Make(d, window);
    if (!staging || !staging->Adopt(window)) {
        state.SkipWithError("no shared memory");
        return;
    }
    Screen s;
    const std::vector<IRect> step = StrokeDamage();
    const IRect screen = IRect::FromSize(0, 0, 1920, 1080);
    std::vector<IRect> damage;
    std::vector<native::Patch> patches;
    native::PatchGrouper grouper;
    int i = 0;
    const int64_t before = x.CpuNs();
    for (auto _ : state) {
        damage.clear();
        const int dx = (i * 37) % 60, dy = (i * 53) % 400;
        ++i;
        for (const IRect& r : step) damage.push_back(r.Offset(dx, dy).Intersect(screen));
        grouper.Group(damage, screen, {0, 0}, patches);
        staging->Put(window, s.View(), {0, 0}, patches);
        XSync(d, False);
        // The animation's pace: the server sleeps between steps, and finds
        // its caches cold when it wakes.
        if (state.range(0)) {
            state.PauseTiming();
            usleep(static_cast<useconds_t>(state.range(0)) * 1000);
            state.ResumeTiming();
        }
    }
    state.counters["server_us"] =
        benchmark::Counter(double(x.CpuNs() - before) / 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["puts"] = benchmark::Counter(double(staging->Puts()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentAStepOnXvfb)->Arg(0)->MinTime(2.0);
BENCHMARK(BM_PresentAStepOnXvfb)->Arg(55)->Iterations(100);

// A new window's first present over a black screen with a frame on it: the
// whole screen is read once to find what is not black.
void BM_FirstPresentScan(benchmark::State& state) {
    Screen s;
    for (int y = 500; y < 648; ++y) std::fill_n(s.pixels.begin() + y * 1920 + 900, 148, 0xFFFFFFu);
    std::vector<IRect> pieces;
    for (auto _ : state) {
        pieces.clear();
        native::NonBlackPieces(s.View(), IRect::FromSize(0, 0, 1920, 1080), pieces);
        benchmark::DoNotOptimize(pieces.data());
    }
    state.counters["pieces"] = double(pieces.size());
}
BENCHMARK(BM_FirstPresentScan);

}  // namespace
