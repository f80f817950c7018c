// Profile calls on a typical control.ini, on one of the largest size read
// (1 MiB) and on one too large to be read (10 MB).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "win16/kernel/profile_file.h"
#include "windows.h"

namespace {

namespace fs = std::filesystem;

// A Windows directory of the benchmark's own, with a small and a big file.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "profile-bench-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern holds the real folder name afterwards;
        // without a folder there is nothing to measure.
        if (!::mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        ::setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        // No module runs: bare names live in the platform's own folder.
        fs::create_directories(root_ / "win16");
        Write("control.ini",
              "[Desktop]\r\nPattern=(None)\r\n\r\n[ScreenSaver.Zadivor]\r\nSound=1\r\nPWProtected=0\r\n"
              "\r\n[ScreenSaver]\r\nPassword=ABC\r\n");
        const std::string last = "[ScreenSaver]\r\nPassword=ABC\r\n";
        // The filler gives way to the 29 bytes of last, so the file is exactly kLargest bytes and
        // the key looked up stands at its very end.
        Write("largest.ini", Filled(kLargest - last.size()) + last);
        Write("big.ini", Filled(10 * 1024 * 1024) + last);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    static constexpr size_t kLargest = win16::kernel::profile::kMaxProfileBytes;

private:
    // Returns exactly size bytes; size must be at least 9. Keys are named after their offset and
    // so are unique: key7 takes 17 bytes, the next is key24. The loop stops within 40 bytes of the
    // end, and a line of semicolons makes up the rest.
    static std::string Filled(size_t size) {
        std::string text = "[Big]\r\n";
        while (text.size() + 40 < size) text += "key" + std::to_string(text.size()) + "=some value\r\n";
        return text + std::string(size - text.size() - 2, ';') + "\r\n";
    }
    void Write(const char* name, const std::string& bytes) {
        std::ofstream(root_ / "win16" / name, std::ios::binary) << bytes;
    }
    fs::path root_;
};

// Made on the first call and shared by the benchmarks here, so what one writes the next one finds;
// removed at exit.
Folder& TheFolder() {
    static Folder folder;
    return folder;
}

void BM_ReadSwitch(benchmark::State& state) {
    // Called before the loop so that making the files is not timed and XDG_CONFIG_HOME is set
    // before the first lookup.
    TheFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetPrivateProfileInt("ScreenSaver.Zadivor", "PWProtected", 0, "control.ini"));
}
BENCHMARK(BM_ReadSwitch);

void BM_ReadLastKeyOfTheLargestFile(benchmark::State& state) {
    TheFolder();
    char buffer[21];
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GetPrivateProfileString("ScreenSaver", "Password", "", buffer, sizeof buffer, "largest.ini"));
    state.SetBytesProcessed(state.iterations() * Folder::kLargest);
}
BENCHMARK(BM_ReadLastKeyOfTheLargestFile)->Unit(benchmark::kMillisecond);

// Too large: refused from its size alone, whatever that is.
void BM_RefuseTenMegabytes(benchmark::State& state) {
    TheFolder();
    char buffer[21];
    for (auto _ : state)
        benchmark::DoNotOptimize(GetPrivateProfileString("ScreenSaver", "Password", "", buffer, sizeof buffer, "big.ini"));
}
BENCHMARK(BM_RefuseTenMegabytes)->Unit(benchmark::kMicrosecond);

void BM_WriteSwitch(benchmark::State& state) {
    TheFolder();
    // Starting from 0, the writes alternate between the two values, so no write in a run repeats
    // the one before it.
    int i = 0;
    for (auto _ : state)
        WritePrivateProfileString("ScreenSaver.Zadivor", "Sound", (i++ % 2) ? "1" : "0", "control.ini");
}
BENCHMARK(BM_WriteSwitch)->Unit(benchmark::kMicrosecond);

void BM_RewriteTheLargestFile(benchmark::State& state) {
    TheFolder();
    // Both values are three characters long, so the file stays at the largest size that is read.
    int i = 0;
    for (auto _ : state)
        WritePrivateProfileString("ScreenSaver", "Password", (i++ % 2) ? "ABC" : "XYZ", "largest.ini");
}
BENCHMARK(BM_RewriteTheLargestFile)->Unit(benchmark::kMillisecond);

}  // namespace
