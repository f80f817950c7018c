// The headless backend and the test driver: the only home of test support.
//
// The driver runs WinMain on an application thread. Whenever the application
// waits for input with an empty queue, the backend parks it and control comes
// back to the test, which may inspect the platform, inject input, or move the
// virtual clocks. The two threads never run at the same time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win16/backend.h"
#include "win16/input.h"
#include "win16/platform.h"

namespace win16::headless {

struct Options {
    ISize screen{640, 480};
    // Calendar seconds at start (the monotonic clock starts at 0).
    int64_t calendarStart = 1'700'000'000;
    // Fresh temporary folders are made when these are empty, and removed
    // when the driver goes.
    std::string windowsDirectory;
    std::string runtimeDirectory;
    // Direct mode: no application thread. WaitForInput jumps the clock to the
    // deadline, and fails the test when nothing could ever wake it.
    bool direct = false;
};

// Fault injection: make a named operation fail. `detail` narrows it (a
// resource name for LoadBitmap, a class name for RegisterClass); empty
// matches any. `times` < 0 fails it for ever.
struct Fault {
    std::string operation;
    std::string detail;
    int times = -1;
};

// A pixel captured from the screen, 0x00RRGGBB.
using Pixel = uint32_t;

class HeadlessBackend;

class Driver {
public:
    explicit Driver(Options options = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // --- faults, before or during a run ---
    void InjectFault(Fault fault);
    void ClearFaults();
    // How often an operation was asked whether to fail (a cheap call log).
    int FaultQueries(std::string_view operation) const;

    // --- running the module ---
    // Starts WinMain on the application thread and returns once it parks (or
    // has ended).
    void Start(const ModuleImage& module, std::string_view commandLine, int nCmdShow = 1);
    // Direct mode: brings the platform up on this thread, no WinMain.
    void StartDirect(const ModuleImage& module);
    // Lets the application run until it parks again. Returns false once
    // WinMain has returned.
    bool Idle();
    // Moves the monotonic clock (and the calendar clock with it) forward,
    // firing due timers in order and letting the task run after each.
    void Advance(uint32_t ms);
    // Moves only the calendar clock, in whole seconds.
    void AdvanceCalendar(int64_t seconds);
    bool Finished() const;
    int ExitCode() const;
    // After the run: what the task still held when WinMain returned.
    Accounting FinalAccounting() const;
    // Now: what the task holds (between Idle calls, or in direct mode).
    Accounting CurrentAccounting() const;

    // --- input (each call posts and then runs the task until it parks) ---
    void Post(const InputEvent& event);
    void KeyDown(uint8_t vk, Modifiers mods = {});
    void KeyUp(uint8_t vk, Modifiers mods = {});
    void KeyPress(uint8_t vk, Modifiers mods = {});   // down, then up
    void Type(std::string_view text1252);
    void MoveCursor(IPoint screen);                    // a real pointer move
    void WarpCursor(IPoint screen);                    // moves without an event
    void Click(IPoint screen, MouseButton button = MouseButton::Left);
    void ButtonDown(IPoint screen, MouseButton button = MouseButton::Left, Modifiers mods = {});
    void ButtonUp(IPoint screen, MouseButton button = MouseButton::Left, Modifiers mods = {});
    void Focus(bool gained);
    void RequestEnd(std::string reason);

    // --- inspection ---
    ISize ScreenSize() const;
    Pixel ScreenPixel(int x, int y) const;
    std::vector<Pixel> ScreenPixels() const;
    bool SaveScreenPng(const std::string& path) const;
    IPoint CursorPos() const;
    // Every Present the backend received, newest last, as damage bounds.
    const std::vector<IRect>& PresentedDamage() const;
    // The audio mixed so far: interleaved stereo at kAudioRate.
    const std::vector<int16_t>& RecordedAudio() const;
    uint64_t NowMs() const;
    int64_t CalendarSeconds() const;
    const std::string& WindowsDirectory() const;
    const std::string& RuntimeDirectory() const;

    HeadlessBackend& Backend();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Writes 0x00RRGGBB pixels as an RGB PNG (libpng).
bool WritePng(const std::string& path, ISize size, const std::vector<Pixel>& pixels);

}  // namespace win16::headless
