// The headless backend and the test driver: the only home of test support.
//
// The driver runs WinMain on an application thread. Whenever the application
// waits for input with an empty queue, the backend parks it and control comes
// back to the test, which may inspect the platform, inject input, or move the
// virtual clocks. The two threads never run at the same time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "win16/backend.h"
#include "win16/input.h"
#include "win16/platform.h"

namespace win16::headless {

struct Options {
    ISize screen{640, 480};
    // Calendar seconds at start.
    int64_t calendarStart = 1'700'000'000;
    // The monotonic clock at start, so that a test can begin late in time (the
    // tick count's wrap) without the audio of all the time before.
    uint64_t clockStart = 0;
    // Fresh temporary folders are made when these are empty, and removed
    // when the driver goes.
    std::string windowsDirectory;
    std::string runtimeDirectory;
    // A driver for direct mode only (StartDirect: no application thread;
    // WaitForInput jumps the clock to the deadline, and fails the test when
    // nothing could ever wake it). Start refuses to run WinMain on it.
    bool direct = false;
    // The display draws the saver's fills and copies itself (ServerScreen)
    // into what it shows, once a present has shown a saver's screen.
    bool serverDrawing = false;
    // And it can say what it shows (ServerScreen::Read); no X server can.
    bool serverReads = true;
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

// One Present as the backend received it.
struct PresentRecord {
    std::vector<IRect> damage;
    bool saverMode = false;
    bool cursorHidden = false;
    std::vector<TopLevelWindow> windows;   // front-most first
};

// A backend without a display: virtual clocks (the monotonic one starts at
// Options::clockStart and moves only when told), a pointer that moves only when told, a
// record of every Present and of the audio mixed, and fault injection.
// What happens when the platform waits for input is up to its owner (the
// driver parks the application there).
class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(const Options& options);

    ISize ScreenSize() override;
    void Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info) override;
    void WaitForInput(std::optional<uint64_t> deadlineMs) override;
    uint64_t NowMs() override;
    int64_t CalendarSeconds() override;
    IPoint CursorPos() override;
    void SetCursorPos(IPoint p) override;
    void AttachAudio(AudioSource* source) override;
    bool ShouldFail(std::string_view operation, std::string_view detail) override;
    ServerScreen* ServerDrawing() override { return options_.serverDrawing ? &server_ : nullptr; }

    // What the display drew itself: pixels filled and copied, and bitmaps
    // it was told had gone.
    int64_t ServerPixels() const { return server_.pixels; }
    int ForgottenBitmaps() const { return server_.forgotten; }

    // Moves the monotonic clock forward to `ms` (never back), pulling the
    // audio of that time from the mixer.
    void SetClock(uint64_t ms);
    void AdvanceCalendar(int64_t seconds);
    // Puts the pointer at `p`, clamped to the screen; no input is made.
    void PlacePointer(IPoint p);

    using Waiter = std::function<void(std::optional<uint64_t> deadlineMs)>;
    void SetWaiter(Waiter waiter);
    // The deadline the platform waits for right now (while it is parked).
    std::optional<uint64_t> WaitDeadline() const { return waitDeadline_; }
    bool Waiting() const { return waiting_; }

    const std::vector<PresentRecord>& Presents() const { return presents_; }
    // The screen as the presents so far have shown it: what a display would
    // show, black where nothing was ever presented.
    ScreenView Shown() const { return {options_.screen, shown_}; }
    const std::vector<IRect>& PresentedDamage() const { return presentedDamage_; }
    const std::vector<int16_t>& RecordedAudio() const { return audio_; }

    void InjectFault(Fault fault);
    void ClearFaults();
    int FaultQueries(std::string_view operation) const;

private:
    // Draws straight into what is shown.
    class ShownServer final : public ServerScreen {
    public:
        explicit ShownServer(HeadlessBackend& b) : b_(b) {}
        bool Draws() override { return b_.saverShown_; }
        void Put(const ScreenView& screen, std::span<const IRect> damage) override { b_.ShowDamage(screen, damage); }
        void Fill(std::span<const IRect> rects, uint32_t colour) override;
        void Copy(const ServerBitmap& bitmap, IPoint offset, std::span<const IRect> rects) override;
        bool Read(const IRect& area, uint32_t* out) override;
        void Forget(uint64_t) override { ++forgotten; }
        int64_t pixels = 0;
        int forgotten = 0;

    private:
        uint32_t* At(int x, int y) { return b_.shown_.data() + static_cast<size_t>(y) * b_.options_.screen.width + x; }
        HeadlessBackend& b_;
    };
    void ShowDamage(const ScreenView& screen, std::span<const IRect> damage);

    Options options_;
    ShownServer server_{*this};
    bool saverShown_ = false;
    uint64_t nowMs_ = 0;
    int64_t calendarOffset_ = 0;
    IPoint cursor_;
    AudioSource* audioSource_ = nullptr;
    std::vector<int16_t> audio_;
    std::vector<PresentRecord> presents_;
    std::vector<IRect> presentedDamage_;
    std::vector<uint32_t> shown_;
    std::vector<Fault> faults_;
    std::unordered_map<std::string, int> faultQueries_;
    Waiter waiter_;
    std::optional<uint64_t> waitDeadline_;
    bool waiting_ = false;
};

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
    // WinMain has returned. In direct mode, does what a task going idle
    // does: presents what changed.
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
    // Each character as a key press with its text, on a US keyboard layout.
    void Type(std::string_view text1252);
    void MoveCursor(IPoint screen);                    // a real pointer move
    void WarpCursor(IPoint screen);                    // moves without an event
    // Puts the pointer at `screen` without a move event, then presses and
    // releases the button there.
    void Click(IPoint screen, MouseButton button = MouseButton::Left);
    void ButtonDown(IPoint screen, MouseButton button = MouseButton::Left, Modifiers mods = {});
    void ButtonUp(IPoint screen, MouseButton button = MouseButton::Left, Modifiers mods = {});
    // Turns the wheel at `screen`: positive notches away from the user.
    void Wheel(IPoint screen, int notches);
    void Focus(bool gained);
    // Something outside wants the task to end (by default: the program is
    // asked to end, as a SIGTERM asks it).
    void RequestEnd(std::string reason, EndRequest::Kind kind = EndRequest::Kind::ProgramEnds);

    // --- inspection ---
    ISize ScreenSize() const;
    // The screen as presented: what a user would see. Drawing shows here
    // once the task has gone idle (Idle, Advance, input) and presented it;
    // in direct mode, where the test's thread is the task, a look presents
    // what changed first, as going idle would.
    Pixel ScreenPixel(int x, int y) const;
    std::vector<Pixel> ScreenPixels() const;
    bool SaveScreenPng(const std::string& path) const;
    // The framebuffer GDI draws into, presented or not: for tests of drawing
    // itself, which mean to look before any present.
    Pixel FramebufferPixel(int x, int y) const;
    std::vector<Pixel> FramebufferPixels() const;
    IPoint CursorPos() const;
    // Every Present the backend received, newest last, as damage bounds.
    const std::vector<IRect>& PresentedDamage() const;
    // The same Presents in full: damage lists, saver mode, pointer, windows.
    const std::vector<PresentRecord>& Presents() const;
    // When the parked task's next timer falls due (none: it waits for input).
    std::optional<uint64_t> PendingDeadline() const;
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
