/*
 * Tests the headless driver, which runs a program's WinMain as a task on its own thread against a
 * simulated clock, screen and pointer. Most tests fill in `script`, start TaskMain, then post
 * messages, send input or advance the clock; the task runs until it waits again, and the test
 * reads what it left in the globals. Those globals have no lock, so they are to be set before
 * Start and read while the task is parked or finished. Other tests do without the task: they
 * question the backend directly, or use direct mode, where the test pumps messages itself.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include "win16/headless.h"
#include "windows.h"

namespace {

using win16::IPoint;
using win16::IRect;
using win16::headless::Driver;
using win16::headless::Options;

// What the test task does, set by each test before it starts the task.
struct TaskScript {
    std::vector<std::pair<UINT, UINT>> timers;   // (id, period) set at start
    // Makes the window topmost and as large as the screen, which the driver then presents in saver
    // mode.
    bool topmostFullScreen = false;
    bool throwAtStart = false;
    bool exitThreadOnUser = false;
    bool refuseSessionEnd = false;
};
// Shared by the test's thread and the task's; SetUp resets it because it outlives each test.
TaskScript script;
HWND taskWindow = 0;
std::vector<std::pair<UINT, DWORD>> ticks;   // (timer id, tick count) as the task saw them
std::vector<MSG> received;                   // every message the task retrieved

// Turns messages posted by a test into the endings and failures the driver has to cope with, and
// records timer ticks.
LRESULT CALLBACK TaskProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_USER:
        // Ends the thread from inside the message loop, so TaskMain never returns and there is no
        // exit code.
        if (script.exitThreadOnUser) pthread_exit(nullptr);
        // The poster chooses the exit code: WM_USER with wParam 5 makes TaskMain return 5.
        PostQuitMessage(static_cast<int>(wParam));
        return 0;
    case WM_USER + 1: throw std::runtime_error("boom in the window procedure");
    // The time noted is the clock when the message is handled, so a tick delivered late would show
    // up in the list.
    case WM_TIMER: ticks.emplace_back(static_cast<UINT>(wParam), GetTickCount()); return 0;
    // Destroying the window therefore ends the loop with code 0, which the end-request tests rely
    // on.
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_QUERYENDSESSION:
        // Zero refuses the end of the session; the default procedure agrees to it.
        if (script.refuseSessionEnd) return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// A plain WinMain with one popup window at the screen's origin, so client and screen coordinates
// agree. It does not destroy the window itself after the loop, so a quit through WM_USER leaves
// one window in the accounting.
int WINAPI TaskMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (script.throwAtStart) throw std::logic_error("boom before the loop");
    WNDCLASS wc{};
    wc.lpfnWndProc = TaskProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "Task";
    if (!RegisterClass(&wc)) return -1;
    int w = script.topmostFullScreen ? GetSystemMetrics(SM_CXSCREEN) : 100;
    int h = script.topmostFullScreen ? GetSystemMetrics(SM_CYSCREEN) : 80;
    taskWindow = CreateWindowEx(script.topmostFullScreen ? WS_EX_TOPMOST : 0, "Task", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                w, h, 0, 0, instance, nullptr);
    // The result is not checked: when a timer is refused, the task goes on to its loop without it.
    for (auto [id, period] : script.timers) SetTimer(taskWindow, id, period, nullptr);
    MSG m;
    // Messages sent straight to TaskProc do not pass through here and so are missing from
    // `received`, as is WM_QUIT, which ends the loop.
    while (GetMessage(&m, 0, 0, 0)) {
        received.push_back(m);
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    // The last message is WM_QUIT, whose wParam carries the code given to PostQuitMessage.
    return static_cast<int>(m.wParam);
}

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        script = {};
        taskWindow = 0;
        ticks.clear();
        received.clear();
    }
    // Picks out the messages of the given kinds in the order they were retrieved, repeats
    // included, so tests can compare sequences without listing unrelated messages.
    std::vector<UINT> Retrieved(std::vector<UINT> only) {
        std::vector<UINT> out;
        for (const MSG& m : received) {
            if (std::find(only.begin(), only.end(), m.message) != only.end()) out.push_back(m.message);
        }
        return out;
    }
    static win16::ModuleImage TaskModule() {
        win16::ModuleImage m{};
        m.winMain = &TaskMain;
        return m;
    }
    win16::ModuleImage module = TaskModule();
};

TEST_F(DriverTest, StartReturnsWhenTheTaskWaitsAndIdleRunsWhatTheTestPosted) {
    Driver driver;
    driver.Start(module, "");
    EXPECT_FALSE(driver.Finished());
    ASSERT_TRUE(IsWindow(taskWindow));
    EXPECT_FALSE(driver.PendingDeadline().has_value()) << "no timer: it waits for input alone";
    // Idle answers true when the task is parked again and false once it has finished, as the calls
    // further down show.
    EXPECT_TRUE(driver.Idle()) << "nothing to do: it parks again";
    PostMessage(taskWindow, WM_USER, 5, 0);
    EXPECT_FALSE(driver.Idle());
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(driver.ExitCode(), 5);
    EXPECT_EQ(driver.FinalAccounting().windows, 1) << "counted when WinMain returned";
    EXPECT_FALSE(driver.Idle());
}

TEST_F(DriverTest, AdvanceFiresEachTimerAtItsTimeInOrder) {
    script.timers = {{1, 100}, {2, 250}};
    Driver driver;
    driver.Start(module, "");
    // The nearer of the two first deadlines, 100 and 250.
    EXPECT_EQ(driver.PendingDeadline(), 100u);
    driver.Advance(600);
    EXPECT_EQ(driver.NowMs(), 600u);
    // Six ticks of timer 1 and two of timer 2; at 500 both fall due, and timer 1 comes first.
    EXPECT_EQ(ticks, (std::vector<std::pair<UINT, DWORD>>{
                         {1, 100}, {1, 200}, {2, 250}, {1, 300}, {1, 400}, {1, 500}, {2, 500}, {1, 600}}));
    driver.Advance(40);
    EXPECT_EQ(ticks.size(), 8u) << "nothing falls due before 700";
    // The clock stands at 640; timer 1 is next due at 700, timer 2 at 750.
    EXPECT_EQ(driver.PendingDeadline(), 700u);
}

TEST_F(DriverTest, TheCalendarFollowsTheClockAndCanMoveAlone) {
    Options options;
    options.calendarStart = 1000;
    Driver driver(options);
    driver.Start(module, "");
    EXPECT_EQ(GetCalendarTime(), 1000u);
    driver.Advance(2500);
    // Only whole seconds count: 2500 ms add 2 to the starting 1000.
    EXPECT_EQ(driver.CalendarSeconds(), 1002);
    driver.AdvanceCalendar(60);
    EXPECT_EQ(driver.CalendarSeconds(), 1062);
    EXPECT_EQ(driver.NowMs(), 2500u);
}

TEST_F(DriverTest, InputIsDeliveredAndRunAtOnce) {
    Driver driver;
    driver.Start(module, "");
    driver.KeyPress('A');
    // A bare key press makes no WM_CHAR even though the loop translates messages; Type, below, is
    // what delivers characters.
    EXPECT_EQ(Retrieved({WM_KEYDOWN, WM_KEYUP, WM_CHAR}), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    received.clear();
    driver.Type("aB!");
    std::string typed;
    for (const MSG& m : received) {
        if (m.message == WM_CHAR) typed.push_back(static_cast<char>(m.wParam));
    }
    EXPECT_EQ(typed, "aB!");
    driver.MoveCursor({30, 20});
    EXPECT_EQ(driver.CursorPos(), (IPoint{30, 20}));
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().message, WM_MOUSEMOVE);
    EXPECT_EQ(received.back().lParam, MAKELONG(30, 20));
    received.clear();
    driver.WarpCursor({5, 6});
    // Gives the task a chance to retrieve a move, so that the empty list means none was made.
    driver.Idle();
    EXPECT_TRUE(received.empty()) << "a warp makes no input";
    EXPECT_EQ(driver.CursorPos(), (IPoint{5, 6}));
    driver.Click({10, 10});
    EXPECT_EQ(Retrieved({WM_LBUTTONDOWN, WM_LBUTTONUP}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    received.clear();
    driver.MoveCursor({-20, 30});
    EXPECT_EQ(driver.CursorPos(), (IPoint{0, 30})) << "the pointer stays on the screen";
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().pt.x, 0) << "and the move happens where it is";
}

// The window is destroyed before the task ends, hence no windows left and exit code 0 from
// WM_DESTROY, unlike the quit through WM_USER, which leaves one.
TEST_F(DriverTest, AnEndRequestClosesTheTasksWindowsAndEndsIt) {
    Driver driver;
    driver.Start(module, "");
    driver.RequestEnd("signal");
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(driver.ExitCode(), 0);
    EXPECT_EQ(driver.FinalAccounting().windows, 0);
    EXPECT_EQ(driver.FinalAccounting().timers, 0);
}

TEST_F(DriverTest, AHangUpEndsTheTaskOnlyWhenItsWindowLetsTheSessionEnd) {
    using Kind = win16::EndRequest::Kind;
    for (bool refuse : {false, true}) {
        // SetUp does not run between the rounds, so the script is changed here before each new
        // driver starts.
        script.refuseSessionEnd = refuse;
        Driver driver;
        driver.Start(module, "");
        driver.RequestEnd("hang-up", Kind::SessionEnds);
        EXPECT_EQ(driver.Finished(), !refuse) << (refuse ? "refused" : "agreed");
        if (!refuse) {
            EXPECT_EQ(driver.ExitCode(), 0);
            continue;
        }
        EXPECT_TRUE(IsWindow(taskWindow));
        // The script still refuses at this point, so finishing shows that the refusal was not
        // consulted.
        driver.RequestEnd("terminate", Kind::ProgramEnds);
        EXPECT_TRUE(driver.Finished()) << "asked to end, the program is not asked whether it may";
    }
}

TEST_F(DriverTest, AnExceptionInTheTaskComesOutInTheTest) {
    Driver driver;
    driver.Start(module, "");
    PostMessage(taskWindow, WM_USER + 1, 0, 0);
    // EXPECT_THROW looks at the type alone, so the inner handler checks the text and throws again.
    EXPECT_THROW(
        try { driver.Idle(); } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "boom in the window procedure");
            throw;
        },
        std::runtime_error);
    EXPECT_TRUE(driver.Finished());
}

// The task never reaches GetMessage, so Start is the call that has to carry the exception to the
// test.
TEST_F(DriverTest, AnExceptionBeforeTheFirstWaitComesOutOfStart) {
    script.throwAtStart = true;
    Driver driver;
    EXPECT_THROW(driver.Start(module, ""), std::logic_error);
    EXPECT_TRUE(driver.Finished());
}

TEST_F(DriverTest, ATaskThreadThatEndsWithoutReturningIsReported) {
    script.exitThreadOnUser = true;
    Driver driver;
    driver.Start(module, "");
    // The task thread has no result and no exception to hand over; the driver must notice that it
    // is gone instead of waiting for it to park.
    PostMessage(taskWindow, WM_USER, 0, 0);
    EXPECT_THROW(driver.Idle(), std::runtime_error);
    EXPECT_TRUE(driver.Finished());
}

int WINAPI CrashingMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Volatile keeps the compiler from dropping the read that is meant to crash.
    volatile int* nowhere = nullptr;
    return *nowhere;
}

TEST_F(DriverTest, ATaskThatCrashesEndsTheTestProcessInsteadOfHangingIt) {
    // This style runs the test binary anew for the child instead of merely forking, which suits a
    // process that uses threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    win16::ModuleImage crashing{};
    crashing.winMain = &CrashingMain;
    // The dying child cannot remove scratch folders of its own: it gets
    // folders that this process owns and removes.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("win16-crash-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Options options;
    options.windowsDirectory = folder.string();
    options.runtimeDirectory = folder.string();
    EXPECT_DEATH(
        {
            Driver driver(options);
            driver.Start(crashing, "");
        },
        "");
    std::filesystem::remove_all(folder);
}

// The driver is destroyed while its task is still blocked in GetMessage, and TaskMain must then be
// able to register its class and create its window a second time.
TEST_F(DriverTest, ADriverThatGoesWhileTheTaskWaitsEndsItsThread) {
    {
        Driver driver;
        driver.Start(module, "");
        ASSERT_FALSE(driver.Finished());
    }
    // A second run in the same process starts from a clean platform.
    Driver again;
    again.Start(module, "");
    EXPECT_TRUE(IsWindow(taskWindow));
}

TEST_F(DriverTest, FaultsFailTheNamedOperationAsOftenAsAsked) {
    Driver driver;
    driver.InjectFault({"Something", "Name", 2});
    auto& backend = driver.Backend();
    EXPECT_FALSE(backend.ShouldFail("Something", "Other"));
    // Names match whatever their case, and each match uses up one of the two failures; the
    // question about "Other" used none.
    EXPECT_TRUE(backend.ShouldFail("Something", "NAME"));
    EXPECT_TRUE(backend.ShouldFail("Something", "name"));
    EXPECT_FALSE(backend.ShouldFail("Something", "Name")) << "used up";
    driver.InjectFault({"Always", "", -1});
    // A count of -1 is not used up by repeated questions.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(backend.ShouldFail("Always", "anything"));
    driver.ClearFaults();
    EXPECT_FALSE(backend.ShouldFail("Always", ""));
    // Questions are counted whether or not they fail: one for "Other" and three for "Name". For
    // "Always", the one asked after ClearFaults counts too.
    EXPECT_EQ(driver.FaultQueries("Something"), 4);
    EXPECT_EQ(driver.FaultQueries("Always"), 4);
    EXPECT_EQ(driver.FaultQueries("Never"), 0);
}

TEST_F(DriverTest, AFaultReachesThePlatformInTheTask) {
    script.timers = {{1, 100}};
    Driver driver;
    driver.InjectFault({"SetTimer", "", 1});
    // The fault is set before Start because TaskMain sets its timer before its first wait.
    driver.Start(module, "");
    EXPECT_EQ(driver.FaultQueries("SetTimer"), 1);
    EXPECT_FALSE(driver.PendingDeadline().has_value());
    EXPECT_EQ(driver.CurrentAccounting().timers, 0);
}

TEST_F(DriverTest, EachDriverHasFreshFoldersAndRemovesThem) {
    std::string windows, runtime;
    {
        Driver one;
        // Two drivers live at once, to show that their folders differ.
        Driver two;
        windows = one.WindowsDirectory();
        runtime = one.RuntimeDirectory();
        EXPECT_TRUE(std::filesystem::is_directory(windows));
        EXPECT_TRUE(std::filesystem::is_directory(runtime));
        EXPECT_NE(windows, runtime);
        EXPECT_NE(windows, two.WindowsDirectory());
        // A file left inside shows that a folder with contents is removed as well.
        std::ofstream(windows + "/control.ini") << "[x]\n";
    }
    EXPECT_FALSE(std::filesystem::exists(windows));
    EXPECT_FALSE(std::filesystem::exists(runtime));
}

TEST_F(DriverTest, FoldersGivenInTheOptionsAreUsedAndKept) {
    auto base = std::filesystem::temp_directory_path() / ("driver-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(base);
    Options options;
    options.windowsDirectory = base.string();
    {
        Driver driver(options);
        EXPECT_EQ(driver.WindowsDirectory(), base.string());
        driver.Start(module, "");
        char dir[256];
        GetWindowsDirectory(dir, sizeof dir);
        EXPECT_EQ(std::string(dir), base.string());
    }
    EXPECT_TRUE(std::filesystem::exists(base));
    // The driver leaves a folder it was given, so the test clears it away.
    std::filesystem::remove_all(base);
}

TEST_F(DriverTest, TheScreenIsPresentedWhenTheTaskGoesIdle) {
    script.topmostFullScreen = true;
    Options options;
    options.screen = {320, 200};
    Driver driver(options);
    driver.Start(module, "");
    ASSERT_FALSE(driver.Presents().empty());
    const auto& last = driver.Presents().back();
    EXPECT_TRUE(last.saverMode);
    ASSERT_EQ(last.windows.size(), 1u);
    EXPECT_EQ(last.windows[0].hwnd, taskWindow);
    EXPECT_EQ(last.windows[0].rect, (IRect{0, 0, 320, 200}));
    EXPECT_TRUE(last.windows[0].active);
    EXPECT_EQ(driver.ScreenSize(), (win16::ISize{320, 200}));
    // The last pixel of a 320 × 200 screen, black from the class's background brush.
    EXPECT_EQ(driver.ScreenPixel(319, 199), 0u) << "painted black";
    EXPECT_EQ(driver.PresentedDamage().back(), (IRect{0, 0, 320, 200}));

    size_t presents = driver.Presents().size();
    driver.Idle();
    EXPECT_EQ(driver.Presents().size(), presents) << "nothing changed, nothing presented";
}

// The backend shows what a display would: only the damaged rectangles of
// each present reach it, so a rectangle drawn and left out of the damage
// never shows.
TEST(HeadlessBackendScreen, ShowsOnlyWhatEachPresentDamaged) {
    Options options;
    options.screen = {4, 3};
    win16::headless::HeadlessBackend backend(options);
    std::vector<uint32_t> frame(12, 0x111111);
    const win16::ScreenView view{{4, 3}, frame};
    // Right and bottom edges are exclusive: the first covers pixels 1 and 2 of row 0, the second
    // is cut to the single pixel (3, 2).
    const std::vector<IRect> damage = {{1, 0, 3, 1}, {3, 2, 9, 9}};   // the second one clipped to the screen
    backend.Present(view, damage, {});
    const std::vector<uint32_t> expected = {0, 0x111111, 0x111111, 0,   // row 0
                                            0, 0,        0,        0,   // row 1
                                            0, 0,        0,        0x111111};
    const win16::ScreenView shown = backend.Shown();
    EXPECT_EQ(std::vector<uint32_t>(shown.pixels.begin(), shown.pixels.end()), expected);
    // The caller's frame changes without damage, so the old value must come from pixels the
    // backend keeps for itself.
    std::fill(frame.begin(), frame.end(), 0x222222);
    backend.Present(view, {}, {});
    EXPECT_EQ(backend.Shown().At(1, 0), 0x111111u) << "no damage, nothing new shown";
}

TEST_F(DriverTest, DrawingShowsOnceTheTaskHasGoneIdle) {
    Driver driver;
    driver.Start(module, "");
    // Drawn from the test's thread while the task is parked: in the
    // framebuffer at once, on the screen only after the task went idle.
    HDC dc = GetDC(taskWindow);
    RECT r{10, 10, 20, 20};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(taskWindow, dc);
    EXPECT_EQ(driver.FramebufferPixel(15, 15), 0xFFFFFFu);
    EXPECT_EQ(driver.ScreenPixel(15, 15), 0u) << "not presented yet";
    // Any input would do: what matters is that the task wakes and parks again, which presents the
    // drawing.
    driver.KeyDown(VK_SHIFT);   // the task wakes, and goes idle again
    EXPECT_EQ(driver.ScreenPixel(15, 15), 0xFFFFFFu);
}

TEST_F(DriverTest, ADriverForDirectModeRunsNoWinMain) {
    Options options;
    options.direct = true;
    Driver driver(options);
    EXPECT_THROW(driver.Start(module, ""), std::logic_error);
}

TEST_F(DriverTest, AWindowThatAppearsUnderThePointerGetsAMoveAtStart) {
    // The pointer rests at (320, 240), beyond the task's usual 100 × 80 window, so the full-screen
    // one is needed to appear under it.
    script.topmostFullScreen = true;
    Driver driver;
    driver.Start(module, "");
    ASSERT_EQ(Retrieved({WM_MOUSEMOVE}).size(), 1u);
    auto move = std::find_if(received.begin(), received.end(), [](const MSG& m) { return m.message == WM_MOUSEMOVE; });
    EXPECT_EQ(move->lParam, MAKELONG(320, 240)) << "where the pointer has been all along";
    EXPECT_EQ(driver.CursorPos(), (IPoint{320, 240}));
}

TEST_F(DriverTest, TheScreenCanBeSavedAsAPicture) {
    Driver driver;
    driver.Start(module, "");
    std::string path = driver.WindowsDirectory() + "/screen.png";
    ASSERT_TRUE(driver.SaveScreenPng(path));
    std::ifstream png(path, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    // A PNG file begins with a byte that is not text, and the three letters follow it.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    // Columns run from 0 to 639 on the default screen, so 640 is the first outside.
    EXPECT_THROW(driver.ScreenPixel(640, 0), std::out_of_range);
}

// A mixer stand-in whose samples count up, so that gaps and repeats show.
class CountingSource : public win16::AudioSource {
public:
    void Render(std::span<int16_t> out) override {
        // The cast wraps, so 32767 is followed by -32768; the test applies the same cast to its
        // index.
        for (int16_t& s : out) s = static_cast<int16_t>(next++);
    }
    int next = 0;
};

TEST_F(DriverTest, AudioIsPulledForExactlyTheTimeThatPassed) {
    Driver driver;
    driver.Start(module, "");
    CountingSource source;
    driver.Backend().AttachAudio(&source);
    // Three steps of 1 ms and one of 997 make 1000 ms, or 44100 frames of two samples. Dropping
    // the fraction at each step would give 3 * 44 + 43967 = 44099 frames.
    for (int i = 0; i < 3; ++i) driver.Advance(1);   // 44.1 frames a millisecond, never lost to rounding
    driver.Advance(997);
    const auto& audio = driver.RecordedAudio();
    ASSERT_EQ(audio.size(), 44100u * 2);
    for (size_t i = 0; i < audio.size(); ++i) {
        ASSERT_EQ(audio[i], static_cast<int16_t>(i)) << i;
    }
    // The source is destroyed before the driver, being declared after it, so it is detached first.
    driver.Backend().AttachAudio(nullptr);
}

TEST_F(DriverTest, AClockThatStartsLateCountsTheCalendarAndTheAudioFromItsStart) {
    Options options;
    // The start lies 256 ms below 2^32, so the second advanced further down crosses the 32-bit
    // limit.
    options.clockStart = 0xFFFF'FF00;
    options.calendarStart = 1000;
    Driver driver(options);
    driver.StartDirect(win16::ModuleImage{});
    EXPECT_EQ(driver.NowMs(), 0xFFFF'FF00u);
    EXPECT_EQ(driver.CalendarSeconds(), 1000);
    EXPECT_TRUE(driver.RecordedAudio().empty()) << "no audio for the time before the start";
    driver.Advance(1000);
    // The sum is made in 64 bits; in 32 it would wrap round to 744.
    EXPECT_EQ(driver.NowMs(), uint64_t{0xFFFF'FF00} + 1000);
    EXPECT_EQ(driver.CalendarSeconds(), 1001);
    EXPECT_EQ(driver.RecordedAudio().size(), 44100u * 2) << "the platform's mixer, for the one second that passed";
}

std::vector<uint64_t> directTicks;
void CALLBACK DirectTick(HWND, UINT, UINT, DWORD time) { directTicks.push_back(time); }

TEST_F(DriverTest, DirectModeJumpsTheClockToTheNextTimer) {
    // SetUp does not clear this list, so the test does it itself.
    directTicks.clear();
    Driver driver;
    driver.StartDirect(win16::ModuleImage{});
    SetTimer(0, 0, 300, DirectTick);
    MSG m;
    for (int i = 0; i < 2; ++i) {
        // With no task thread, GetMessage itself moves the clock on to the due timer, 300 and then
        // 600, without any Advance.
        ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
        DispatchMessage(&m);
    }
    EXPECT_EQ(directTicks, (std::vector<uint64_t>{300, 600}));
    EXPECT_EQ(driver.NowMs(), 600u);
    EXPECT_TRUE(driver.Idle()) << "nothing runs apart from the test";
}

}  // namespace
