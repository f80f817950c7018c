// Profile calls on a typical control.ini and on a 10 MB one.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "windows.h"

namespace {

namespace fs = std::filesystem;

// A Windows directory of the benchmark's own, with a small and a big file.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "korvane-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        ::setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        fs::create_directories(root_ / "korvane");
        Write("control.ini",
              "[Desktop]\r\nPattern=(None)\r\n\r\n[ScreenSaver.Zadivor]\r\nSound=1\r\nPWProtected=0\r\n"
              "\r\n[ScreenSaver]\r\nPassword=ABC\r\n");
        std::string big = "[Big]\r\n";
        while (big.size() < 10 * 1024 * 1024) big += "key" + std::to_string(big.size()) + "=some value\r\n";
        Write("big.ini", big + "[ScreenSaver]\r\nPassword=ABC\r\n");
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

private:
    void Write(const char* name, const std::string& bytes) {
        std::ofstream(root_ / "korvane" / name, std::ios::binary) << bytes;
    }
    fs::path root_;
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

void BM_ReadSwitch(benchmark::State& state) {
    TheFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetPrivateProfileInt("ScreenSaver.Zadivor", "PWProtected", 0, "control.ini"));
}
BENCHMARK(BM_ReadSwitch);

void BM_ReadLastKeyOfTenMegabytes(benchmark::State& state) {
    TheFolder();
    char buffer[21];
    for (auto _ : state)
        benchmark::DoNotOptimize(GetPrivateProfileString("ScreenSaver", "Password", "", buffer, sizeof buffer, "big.ini"));
    state.SetBytesProcessed(state.iterations() * 10 * 1024 * 1024);
}
BENCHMARK(BM_ReadLastKeyOfTenMegabytes)->Unit(benchmark::kMillisecond);

void BM_WriteSwitch(benchmark::State& state) {
    TheFolder();
    int i = 0;
    for (auto _ : state)
        WritePrivateProfileString("ScreenSaver.Zadivor", "Sound", (i++ % 2) ? "1" : "0", "control.ini");
}
BENCHMARK(BM_WriteSwitch)->Unit(benchmark::kMicrosecond);

void BM_RewriteTenMegabytes(benchmark::State& state) {
    TheFolder();
    int i = 0;
    for (auto _ : state)
        WritePrivateProfileString("ScreenSaver", "Password", (i++ % 2) ? "ABC" : "XYZ", "big.ini");
}
BENCHMARK(BM_RewriteTenMegabytes)->Unit(benchmark::kMillisecond);

}  // namespace
