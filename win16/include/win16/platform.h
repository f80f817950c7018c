// Starting and stopping the platform around a module, and what a module
// brings with it: its compiled resources, its definition and its exports.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "win16/backend.h"

extern "C" {
typedef int (*Win16WinMainProc)(uint16_t hInstance, uint16_t hPrevInstance, char* lpszCmdLine, int nCmdShow);
}

namespace win16 {

struct ExportEntry {
    uint16_t ordinal = 0;
    const char* name = nullptr;
    void (*proc)() = nullptr;   // null when the module does not define it (yet)
};

struct ModuleImage {
    std::span<const uint8_t> resources;   // a compiled .res file
    std::string_view definition;          // the module definition: NUL-terminated records ("NAME=CLOCK", ...)
    std::span<const ExportEntry> exports;
    Win16WinMainProc winMain = nullptr;
};

// Counts of what the running task holds; a clean run ends with all zero.
struct Accounting {
    int windows = 0;
    int windowClasses = 0;
    int gdiObjects = 0;        // bitmaps, brushes, pens, fonts made by the task (stock objects excluded)
    int deviceContexts = 0;    // window DCs not released, memory DCs not deleted
    int procInstances = 0;
    int timers = 0;
    int lockedResources = 0;   // resources loaded and not freed
    int hooks = 0;
    bool soundPlaying = false;
    friend bool operator==(const Accounting&, const Accounting&) = default;
};

struct PlatformOptions {
    // The Windows directory, where bare profile names resolve. Empty means
    // a folder named after the module (its NAME in lower case) in
    // $XDG_CONFIG_HOME (~/.config): "CLOCK" keeps its files in ~/.config/clock.
    std::string windowsDirectory;
    // Where the per-user instance lock lives. Empty means $XDG_RUNTIME_DIR,
    // falling back to the Windows directory.
    std::string runtimeDirectory;
};

// Brings the platform up on a backend for a module, without running it.
// Lower-level tests use this to call procedures directly.
void Initialise(Backend& backend, const ModuleImage& module, const PlatformOptions& options = {});

// The module's instance handle and the previous instance (non-null while
// another process of the module runs).
uint16_t ModuleInstance();
uint16_t PreviousInstance();

// Runs WinMain with the command line (argv[1..] joined by single blanks).
int RunWinMain(std::string_view commandLine, int nCmdShow = 1);

// What the task holds right now.
Accounting CurrentAccounting();

// The screen as GDI has drawn it so far, presented or not.
ScreenView CurrentFramebuffer();

// Presents what changed on the screen since the last present, as the task
// does each time it goes idle: for hosts that drive the platform without a
// message loop.
void PresentChanges();

// Tears the platform down, releasing whatever the task left behind.
void Shutdown();

// Initialise + RunWinMain + Shutdown, for a host with nothing to do between
// them (the desktop backend's start-up gives the screen back before Shutdown).
int RunModule(Backend& backend, const ModuleImage& module, std::string_view commandLine,
              const PlatformOptions& options = {});

// argv[1..argc-1] joined with one blank each.
std::string JoinCommandLine(int argc, const char* const* argv);

}  // namespace win16
