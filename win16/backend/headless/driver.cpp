/*
 * Runs a Win16 task under a test's control, on a simulated clock and screen. Normally WinMain runs
 * on a thread of its own and a baton lets either it or the test run: the test posts input or moves
 * the clock, hands over the turn, and gets it back when the task waits for input or ends. What the
 * task throws is carried across and rethrown in the test. In direct mode there is no second thread
 * and no WinMain; the test's own thread is the task, and a wait moves the clock to the next
 * deadline.
 */
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <thread>

#include "win16/backend/headless/baton.h"
#include "win16/backend/headless/scratch_directory.h"
#include "win16/backend/headless/us_keyboard.h"
#include "win16/headless.h"

namespace win16::headless {
namespace {

// A task that neither parks nor ends within this much real time is stuck.
constexpr std::chrono::seconds kStuckAfter{60};
// Wake-ups at one instant before a timer is due: the task spins.
constexpr int kMaxResumesWithoutProgress = 100000;

// Thrown into the parked task when the driver goes before WinMain returned.
struct StopTask {};

}  // namespace

// The state behind Driver, shared by the test and application threads. Its plain fields have no
// lock of their own: a thread may touch them only while it holds the baton's turn. The order of
// the first members matters, since each is initialised from those above it: options, then the
// scratch directories, then the paths, then the backend.
struct Driver::Impl {
    explicit Impl(Options o)
        : options(std::move(o)),
          windowsScratch(options.windowsDirectory.empty() ? std::make_optional<ScratchDirectory>("win16-windows")
                                                          : std::nullopt),
          runtimeScratch(options.runtimeDirectory.empty() ? std::make_optional<ScratchDirectory>("win16-runtime")
                                                          : std::nullopt),
          windowsDirectory(windowsScratch ? windowsScratch->Path() : options.windowsDirectory),
          runtimeDirectory(runtimeScratch ? runtimeScratch->Path() : options.runtimeDirectory),
          backend(options) {}

    Options options;
    // Made only when the options name no directory. Being declared before the backend, the scratch
    // directories are destroyed after it.
    std::optional<ScratchDirectory> windowsScratch;
    std::optional<ScratchDirectory> runtimeScratch;
    std::string windowsDirectory;
    std::string runtimeDirectory;
    HeadlessBackend backend;

    bool platformUp = false;
    bool direct = false;
    bool started = false;
    bool finished = false;
    bool stopping = false;
    int exitCode = 0;
    Accounting finalAccounting;
    std::exception_ptr failure;
    bool threadDied = false;
    std::thread app;
    Baton baton;
    // Which virtual keys are down, by key code; Key() uses it to tell a repeated key-down from a
    // first one.
    std::array<bool, 256> held{};

    void BringUp(const ModuleImage& module) {
        if (platformUp) throw std::logic_error("headless driver: the platform runs already");
        PlatformOptions po{windowsDirectory, runtimeDirectory};
        Initialise(backend, module, po);
        // Set only once Initialise has returned, so that the destructor does not shut down a
        // platform that failed to start.
        platformUp = true;
    }

    // The backend's waiter in threaded mode, called on the application thread. The deadline is not
    // needed here, because Advance asks the backend for it. On waking, `stopping` is looked at
    // before anything else, and the exception then unwinds WinMain from inside its wait.
    void Park(std::optional<uint64_t>) {
        baton.HandTo(Baton::Side::Test);
        baton.WaitFor(Baton::Side::App);
        if (stopping) throw StopTask{};
    }

    void JumpClock(std::optional<uint64_t> deadline) {
        if (!deadline) {
            throw std::logic_error(
                "headless direct mode: the task waits for input with no timer due, and nothing could ever wake it");
        }
        // The only thread there is stands inside this wait, so time has to move here. With a timer
        // due at 1250 and the clock at 1000, the clock becomes 1250 and the wait returns.
        backend.SetClock(*deadline);
    }

    // The body of the application thread. It ends in one of four ways: WinMain returns, WinMain
    // throws, the driver stops it, or the thread is unwound by force.
    void RunTask(std::string commandLine, int nCmdShow) {
        // Marks the end however the thread leaves: return, exception or a
        // forced unwind of the thread.
        struct Ending {
            Impl& d;
            bool returned = false;
            ~Ending() {
                if (!returned && !d.failure && !d.stopping) d.threadDied = true;
                // Set before the turn goes back, so that the test sees the end as soon as it
                // wakes. Nothing after the hand-over may touch the driver's state.
                d.finished = true;
                d.baton.HandTo(Baton::Side::Test);
            }
        } ending{*this};
        baton.WaitFor(Baton::Side::App);
        try {
            exitCode = RunWinMain(commandLine, nCmdShow);
            // Taken here, while the platform is still up, so that the figures show what the task
            // itself left behind.
            finalAccounting = win16::CurrentAccounting();
            ending.returned = true;
        } catch (const StopTask&) {
            // Being stopped by the driver is an orderly end and not a failure; the exit code stays
            // 0, as WinMain gave none.
            ending.returned = true;
        } catch (...) {
            // A forced unwind (the thread is being ended) is no C++
            // exception and must go on.
            if (!abi::__cxa_current_exception_type()) throw;
            failure = std::current_exception();
            finalAccounting = win16::CurrentAccounting();
        }
    }

    // Lets the task run until it parks or ends, and brings what went wrong
    // there to the test.
    void Resume() {
        baton.HandTo(Baton::Side::App);
        if (!baton.WaitFor(Baton::Side::Test, kStuckAfter)) {
            std::fprintf(stderr, "headless driver: the task has neither waited for input nor ended for %lld s\n",
                         static_cast<long long>(kStuckAfter.count()));
            // An exception would not help: unwinding the test destroys the driver, and StopApp
            // would then wait without limit for the same stuck task.
            std::abort();
        }
        Report();
    }

    void Report() {
        if (failure) {
            // Cleared before it is thrown, so that one failure is reported once and not again by
            // the next call that resumes.
            std::exception_ptr f = failure;
            failure = nullptr;
            std::rethrow_exception(f);
        }
        if (threadDied) {
            threadDied = false;
            throw std::runtime_error("headless driver: the application thread ended without returning from WinMain");
        }
    }

    bool TaskRunning() const { return started && !finished; }

    // The pointer cannot leave the screen: events happen where it ends up.
    InputEvent OnScreen(InputEvent event) {
        if (auto* m = std::get_if<PointerMotion>(&event)) {
            backend.PlacePointer(m->screen);
            m->screen = backend.CursorPos();
        }
        // Buttons and wheel turns place the pointer too, so a click at a point needs no motion
        // event before it.
        if (auto* b = std::get_if<PointerButton>(&event)) {
            backend.PlacePointer(b->screen);
            b->screen = backend.CursorPos();
        }
        if (auto* w = std::get_if<PointerWheel>(&event)) {
            backend.PlacePointer(w->screen);
            w->screen = backend.CursorPos();
        }
        return event;
    }

    // In threaded mode this returns only when the task has run until it waits again or ended, so a
    // test can check the effect at once. In direct mode the event is just queued, and the test's
    // own code must take it out. Once the task has ended the event is dropped, though the pointer
    // has already been placed.
    void Post(const InputEvent& raw) {
        if (!platformUp) throw std::logic_error("headless driver: input before the platform runs");
        InputEvent event = OnScreen(raw);
        if (direct) {
            PostInput(event);
            return;
        }
        if (!TaskRunning()) return;
        PostInput(event);
        Resume();
    }

    // Queues all the events before the task gets a single turn. Separate calls to Post would let
    // it run between them and wait with only part of the input there.
    void PostAll(std::initializer_list<InputEvent> events) {
        if (direct || !TaskRunning()) {
            for (const InputEvent& e : events) Post(e);
            return;
        }
        for (const InputEvent& e : events) PostInput(OnScreen(e));
        Resume();
    }

    KeyInput Key(uint8_t vk, bool down, Modifiers mods) {
        // The old state is read before the new one is stored: down, down, up for one key gives
        // false, true, false as the third field.
        KeyInput k{vk, down, down && held[vk], ScanCodeOf(vk), mods};
        held[vk] = down;
        return k;
    }

    ScreenView Shown();

    void StopApp() {
        if (!app.joinable()) return;
        if (!finished) {
            // Must be set before the turn is handed over, because Park checks it the moment it
            // wakes. The turn comes back from Ending's destructor, after which the thread can be
            // joined.
            stopping = true;
            baton.HandTo(Baton::Side::App);
            baton.WaitFor(Baton::Side::Test);
        }
        app.join();
    }
};

Driver::Driver(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Driver::~Driver() {
    // The thread goes first: unwinding WinMain may still use the platform that Shutdown takes
    // down.
    impl_->StopApp();
    if (impl_->platformUp) Shutdown();
}

void Driver::InjectFault(Fault fault) { impl_->backend.InjectFault(std::move(fault)); }
void Driver::ClearFaults() { impl_->backend.ClearFaults(); }
int Driver::FaultQueries(std::string_view operation) const { return impl_->backend.FaultQueries(operation); }

// Returns once the task waits for input for the first time or has ended; an exception thrown
// before that comes out of this call.
void Driver::Start(const ModuleImage& module, std::string_view commandLine, int nCmdShow) {
    Impl& d = *impl_;
    if (d.started) throw std::logic_error("headless driver: started already");
    if (d.options.direct) throw std::logic_error("headless driver: made for direct mode, it runs no WinMain");
    d.BringUp(module);
    // The waiter has to be in place before the thread starts, since WinMain's first wait goes
    // through it.
    d.backend.SetWaiter([&d](std::optional<uint64_t> deadline) { d.Park(deadline); });
    d.started = true;
    // The baton starts on the test's side. If the turn were not given away first, the wait below
    // would succeed at once, before WinMain had run at all.
    d.baton.HandTo(Baton::Side::App);
    d.app = std::thread(&Impl::RunTask, &d, std::string(commandLine), nCmdShow);
    if (!d.baton.WaitFor(Baton::Side::Test, kStuckAfter)) {
        std::fprintf(stderr, "headless driver: WinMain has neither waited for input nor ended\n");
        std::abort();
    }
    d.Report();
}

void Driver::StartDirect(const ModuleImage& module) {
    Impl& d = *impl_;
    d.direct = true;
    d.BringUp(module);
    d.backend.SetWaiter([&d](std::optional<uint64_t> deadline) { d.JumpClock(deadline); });
}

// Gives the task one turn without moving the clock. False means that it has ended, during this
// turn or before it.
bool Driver::Idle() {
    Impl& d = *impl_;
    if (d.direct) {
        PresentChanges();   // what going idle does
        return true;
    }
    if (!d.TaskRunning()) return false;
    d.Resume();
    return !d.finished;
}

// Moves the clock from one deadline to the next, so that each timer is met at its own time. From
// 1000, Advance(250) with a timer every 100 ms stops at 1100 and 1200; the next is due at 1300,
// past the target, so the loop ends and the clock is set to 1250.
void Driver::Advance(uint32_t ms) {
    Impl& d = *impl_;
    uint64_t target = d.backend.NowMs() + ms;
    int stalled = 0;
    while (!d.direct && d.TaskRunning()) {
        std::optional<uint64_t> due = d.backend.WaitDeadline();
        if (!due || *due > target) break;
        // A deadline that is due already gives the task a turn without moving time. Only such
        // turns in a row are counted; the count starts again whenever the clock moves.
        if (*due <= d.backend.NowMs()) {
            if (++stalled > kMaxResumesWithoutProgress) {
                throw std::runtime_error("headless driver: the task keeps waiting for a timer that is due already");
            }
        } else {
            stalled = 0;
            d.backend.SetClock(*due);
        }
        d.Resume();
    }
    d.backend.SetClock(target);
}

void Driver::AdvanceCalendar(int64_t seconds) { impl_->backend.AdvanceCalendar(seconds); }

bool Driver::Finished() const { return impl_->finished; }
int Driver::ExitCode() const { return impl_->exitCode; }
Accounting Driver::FinalAccounting() const { return impl_->finalAccounting; }
Accounting Driver::CurrentAccounting() const { return win16::CurrentAccounting(); }

void Driver::Post(const InputEvent& event) { impl_->Post(event); }

void Driver::KeyDown(uint8_t vk, Modifiers mods) { impl_->Post(impl_->Key(vk, true, mods)); }
void Driver::KeyUp(uint8_t vk, Modifiers mods) { impl_->Post(impl_->Key(vk, false, mods)); }

void Driver::KeyPress(uint8_t vk, Modifiers mods) {
    KeyDown(vk, mods);
    KeyUp(vk, mods);
}

void Driver::Type(std::string_view text1252) {
    Impl& d = *impl_;
    for (char c : text1252) {
        std::optional<KeyStroke> key = KeyForChar(c);
        // The cast matters where char is signed: 0xE9 would be -23 there and pass for a control
        // character.
        bool control = static_cast<unsigned char>(c) < 0x20;
        if (!key) {
            // No key types this character, so it arrives as text alone, without a key-down or
            // key-up.
            d.Post(TextInput{std::string(1, c)});
            continue;
        }
        // Shift travels only as a modifier on the key events; no press of the Shift key itself is
        // sent.
        Modifiers mods{.shift = key->shift};
        if (control) {
            d.Post(d.Key(key->vk, true, mods));
        } else {
            // The key and its text are queued together, so the text is already there when the task
            // handles the key. Control characters, above, send the key alone.
            d.PostAll({d.Key(key->vk, true, mods), TextInput{std::string(1, c)}});
        }
        d.Post(d.Key(key->vk, false, mods));
    }
}

void Driver::MoveCursor(IPoint screen) { impl_->Post(PointerMotion{screen}); }
// Moves the pointer without an event and without giving the task a turn, unlike MoveCursor.
void Driver::WarpCursor(IPoint screen) { impl_->backend.PlacePointer(screen); }

void Driver::Click(IPoint screen, MouseButton button) {
    ButtonDown(screen, button);
    ButtonUp(screen, button);
}

void Driver::ButtonDown(IPoint screen, MouseButton button, Modifiers mods) {
    impl_->Post(PointerButton{button, true, screen, mods});
}

void Driver::ButtonUp(IPoint screen, MouseButton button, Modifiers mods) {
    impl_->Post(PointerButton{button, false, screen, mods});
}

void Driver::Wheel(IPoint screen, int notches) { impl_->Post(PointerWheel{notches, screen, {}}); }

void Driver::Focus(bool gained) { impl_->Post(FocusChange{gained}); }
void Driver::RequestEnd(std::string reason, EndRequest::Kind kind) { impl_->Post(EndRequest{std::move(reason), kind}); }

ISize Driver::ScreenSize() const { return impl_->options.screen; }

namespace {

Pixel PixelOf(const ScreenView& s, int x, int y) {
    if (x < 0 || y < 0 || x >= s.size.width || y >= s.size.height) {
        throw std::out_of_range("headless driver: pixel outside the screen");
    }
    return s.At(x, y);
}

std::vector<Pixel> AllPixels(const ScreenView& s) {
    std::vector<Pixel> out(static_cast<size_t>(s.size.width) * s.size.height);
    // Rows are stored one after another without gaps: at a width of 640, row 2 starts at index
    // 1280.
    for (int y = 0; y < s.size.height; ++y) s.ReadRow(y, 0, s.size.width, out.data() + static_cast<size_t>(y) * s.size.width);
    return out;
}

}  // namespace

// In direct mode the test's own thread is the task, and it never goes idle
// by itself: a look at the screen is where it would, so what changed is
// presented first, through the same damage a display would get.
ScreenView Driver::Impl::Shown() {
    // In threaded mode nothing is presented here: the result is what the backend was last shown.
    if (direct && platformUp) PresentChanges();
    return backend.Shown();
}

Pixel Driver::ScreenPixel(int x, int y) const { return PixelOf(impl_->Shown(), x, y); }

std::vector<Pixel> Driver::ScreenPixels() const { return AllPixels(impl_->Shown()); }

bool Driver::SaveScreenPng(const std::string& path) const { return WritePng(path, impl_->Shown().size, ScreenPixels()); }

// Reads the platform's own framebuffer and presents nothing, so it can differ from ScreenPixel
// while changes are still waiting to be shown.
Pixel Driver::FramebufferPixel(int x, int y) const { return PixelOf(CurrentFramebuffer(), x, y); }

std::vector<Pixel> Driver::FramebufferPixels() const { return AllPixels(CurrentFramebuffer()); }

IPoint Driver::CursorPos() const { return impl_->backend.CursorPos(); }
const std::vector<IRect>& Driver::PresentedDamage() const { return impl_->backend.PresentedDamage(); }
const std::vector<PresentRecord>& Driver::Presents() const { return impl_->backend.Presents(); }
std::optional<uint64_t> Driver::PendingDeadline() const { return impl_->backend.WaitDeadline(); }
const std::vector<int16_t>& Driver::RecordedAudio() const { return impl_->backend.RecordedAudio(); }
uint64_t Driver::NowMs() const { return impl_->backend.NowMs(); }
int64_t Driver::CalendarSeconds() const { return impl_->backend.CalendarSeconds(); }
const std::string& Driver::WindowsDirectory() const { return impl_->windowsDirectory; }
const std::string& Driver::RuntimeDirectory() const { return impl_->runtimeDirectory; }
HeadlessBackend& Driver::Backend() { return impl_->backend; }

}  // namespace win16::headless
