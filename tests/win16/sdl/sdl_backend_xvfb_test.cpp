// A small win16 program on the desktop backend, on a private X server: what
// it paints reaches the screen, and keys, text and the pointer reach it as
// the platform's messages (a held key as repeats, each button as its own,
// the wheel as none), but never what another client sends in the server's
// name.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "test_support/e2e/desktop.h"
#include "win16/backend/desktop/desktop_backend.h"
#include "win16/platform.h"
#include "windows.h"
// After the test framework and windows.h: Xlib's macros (None, Status)
// would clash with them.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

// What the window procedure saw; written on the task's thread, read by the
// thread that plays the user once the task has answered.
std::mutex seenLock;
std::vector<WPARAM> keysDown;
std::string chars;
std::vector<POINT> clicks;
POINT cursorAtF8{-1, -1};
// Every key and button message, in order.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> messages;
std::atomic<int> handled{0};
std::atomic<bool> shown{false};

constexpr COLORREF kPaint = RGB(0x12, 0x34, 0x56);

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if ((msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEMOVE)) {
        std::lock_guard guard(seenLock);
        messages.push_back({msg, wParam, lParam});
    }
    switch (msg) {
        case WM_CREATE:
            SetTimer(hwnd, 1, 100, nullptr);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT r{0, 0, 200, 100};
            HBRUSH brush = CreateSolidBrush(kPaint);
            FillRect(dc, &r, brush);
            DeleteObject(brush);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_TIMER:
            shown = true;   // painted, and presented when the task went idle
            return 0;
        case WM_KEYDOWN: {
            std::lock_guard guard(seenLock);
            keysDown.push_back(wParam);
            if (wParam == VK_F6) SetCursorPos(10, 20);
            if (wParam == VK_F8) GetCursorPos(&cursorAtF8);
            if (wParam == VK_ESCAPE) DestroyWindow(hwnd);
            ++handled;
            return 0;
        }
        case WM_CHAR: {
            std::lock_guard guard(seenLock);
            chars += char(wParam);
            ++handled;
            return 0;
        }
        case WM_LBUTTONDOWN: {
            std::lock_guard guard(seenLock);
            clicks.push_back({SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))});
            ++handled;
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(7);
            return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

using desktop::WaitFor;

// A private X server, the SDL backend on it and the platform on that, with
// the probe's window class registered.
class DesktopBackendOnX : public ::testing::Test {
protected:
    desktop::Xvfb x{800, 600};
    desktop::TempDir dir;
    std::unique_ptr<win16::native::DesktopBackend> backend;

    void Open(int stockBrush) {
        {
            std::lock_guard guard(seenLock);
            messages.clear();
        }
        shown = false;
        setenv("DISPLAY", x.Display().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string whyNot;
        backend = win16::native::DesktopBackend::Open("probe", whyNot);
        ASSERT_TRUE(backend) << whyNot;
        win16::PlatformOptions options{dir.Make("windows").string(), dir.Make("run").string()};
        win16::Initialise(*backend, win16::ModuleImage{}, options);
        WNDCLASS wc{};
        wc.lpfnWndProc = ProbeProc;
        wc.hInstance = win16::ModuleInstance();
        wc.hbrBackground = HBRUSH(GetStockObject(stockBrush));
        wc.lpszClassName = "Probe";
        ASSERT_TRUE(RegisterClass(&wc));
    }

    // Saver mode: a top-most window covering the screen.
    HWND CoverTheScreen() {
        return CreateWindowEx(WS_EX_TOPMOST, "Probe", "", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                              GetSystemMetrics(SM_CYSCREEN), 0, 0, win16::ModuleInstance(), nullptr);
    }
    // Messages of a kind (with the key or character given), so far.
    static size_t Count(UINT message, std::optional<WPARAM> key = std::nullopt) {
        std::lock_guard guard(seenLock);
        return std::count_if(messages.begin(), messages.end(),
                             [&](const Seen& m) { return m.message == message && (!key || m.wParam == *key); });
    }
    static bool Arrived(UINT message, std::optional<WPARAM> key = std::nullopt) {
        return WaitFor([&] { return Count(message, key) > 0; });
    }

    // Runs the task's message loop while `user` plays the user, and ends
    // the platform; the quit message's wParam.
    WPARAM Run(const std::function<void()>& user) {
        std::thread player(user);
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        player.join();
        win16::Shutdown();
        return msg.wParam;
    }
};

TEST_F(DesktopBackendOnX, ShowsWhatThePlatformPaintsAndDeliversInput) {
    // A layout with a non-ASCII letter on a key of its own: typing it needs
    // no remapping of keys by xdotool, which races with the client's reading
    // of the keyboard map.
    x.Tool({"setxkbmap", "fr"});
    ASSERT_NO_FATAL_FAILURE(Open(BLACK_BRUSH));
    EXPECT_EQ(backend->ScreenSize(), (win16::ISize{800, 600}));
    HWND hwnd = CoverTheScreen();
    ASSERT_TRUE(hwnd);

    std::map<std::string, long> screen;
    bool answered = true;
    WPARAM quit = Run([&] {
        auto step = [&](std::vector<std::string> args) {
            int before = handled;
            x.Xdotool(std::move(args));
            answered = answered && WaitFor([&] { return handled > before; });
        };
        if (!WaitFor([] { return shown.load(); })) return;
        screen = x.ColourCounts(dir.Path());
        step({"key", "F5"});
        step({"key", "Home"});
        step({"type", "a"});            // key and character
        step({"type", "\xC3\xA9"});   // é, on its own key in this layout
        x.Xdotool({"mousemove", "300", "200"});
        step({"key", "F8"});
        step({"click", "1"});
        step({"key", "F6"});
        x.Xdotool({"key", "Escape"});
    });
    auto pointer = x.Pointer();

    EXPECT_TRUE(answered) << "a step got no answer";
    EXPECT_EQ(quit, 7);
    EXPECT_EQ(screen["#123456"], 200 * 100) << "the painted rectangle, exactly";
    EXPECT_EQ(screen["#000000"], 800 * 600 - 200 * 100) << "the rest: the black background";
    std::lock_guard guard(seenLock);
    auto pressed = [&](WPARAM vk) { return std::find(keysDown.begin(), keysDown.end(), vk) != keysDown.end(); };
    EXPECT_TRUE(pressed(VK_F5));
    EXPECT_TRUE(pressed(VK_HOME));
    EXPECT_TRUE(pressed('A'));
    EXPECT_TRUE(pressed(VK_ESCAPE));
    EXPECT_EQ(chars, "a\xE9") << "characters in Windows-1252";
    EXPECT_EQ(cursorAtF8.x, 300);
    EXPECT_EQ(cursorAtF8.y, 200);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].x, 300);
    EXPECT_EQ(clicks[0].y, 200);
    EXPECT_EQ(pointer, (std::pair<int, int>{10, 20})) << "SetCursorPos moved the real pointer";
}

// Not covering the screen: the window shows in a native window of its own,
// at its place, and the rest of the desktop stays as it was.
TEST_F(DesktopBackendOnX, ShowsAPlainTopLevelWindowAtItsPlace) {
    ASSERT_NO_FATAL_FAILURE(Open(WHITE_BRUSH));
    HWND hwnd = CreateWindowEx(0, "Probe", "", WS_POPUP | WS_VISIBLE, 100, 50, 200, 120, 0, 0,
                               win16::ModuleInstance(), nullptr);
    ASSERT_TRUE(hwnd);
    std::map<std::string, long> painted, background, outside;
    WPARAM quit = Run([&] {
        if (!WaitFor([] { return shown.load(); })) return;
        painted = x.ColourCounts(dir.Path(), "200x100+100+50");
        background = x.ColourCounts(dir.Path(), "200x20+100+150");
        outside = x.ColourCounts(dir.Path(), "100x100+400+300");
        x.Xdotool({"mousemove", "150", "100"});   // over the window: keys go to it
        x.Xdotool({"key", "Escape"});
    });
    EXPECT_EQ(painted, (std::map<std::string, long>{{"#123456", 200 * 100}}));
    EXPECT_EQ(background, (std::map<std::string, long>{{"#FFFFFF", 200 * 20}}));
    EXPECT_GT(outside["#000000"], 0) << "the root's stipple";
    EXPECT_GT(outside["#FFFFFF"], 0) << "the root's stipple";
    EXPECT_EQ(quit, 7);
}

// A key pressed while the task is busy drawing comes in as the platform
// sends what it drew (writing, the connection reads whatever the server sent
// meanwhile): the wait that follows still takes it at once, rather than
// when the server next sends something (here nothing would come before the
// hold's look once a second, well after the wait's deadline).
TEST_F(DesktopBackendOnX, AKeyThatCameWhileSendingEndsTheWait) {
    ASSERT_NO_FATAL_FAILURE(Open(BLACK_BRUSH));
    HWND hwnd = CoverTheScreen();
    ASSERT_TRUE(hwnd);
    // The first frame up and the input held; what the start brought taken in.
    MSG m;
    for (int i = 0; i < 4; ++i) {
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
        backend->WaitForInput(backend->NowMs() + 50);
    }
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    ASSERT_TRUE(shown.load());

    x.Xdotool({"key", "F5"});   // its press and release wait on the connection
    HDC dc = GetDC(hwnd);
    PatBlt(dc, 0, 0, 40, 30, DSTINVERT);   // something new to send
    ReleaseDC(hwnd, dc);
    // Nothing queued yet: the task goes idle, and what it drew is presented.
    ASSERT_FALSE(PeekMessage(&m, 0, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
    backend->WaitForInput(backend->NowMs() + 300);
    ASSERT_TRUE(PeekMessage(&m, 0, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) << "the wait ended without the key";
    EXPECT_EQ(m.wParam, WPARAM(VK_F5));
    DestroyWindow(hwnd);
    win16::Shutdown();
}

constexpr LPARAM kWasDown = LPARAM(1) << 30;

TEST_F(DesktopBackendOnX, AHeldKeyRepeatsAsPressesFlaggedAsRepeats) {
    ASSERT_NO_FATAL_FAILURE(Open(BLACK_BRUSH));
    ASSERT_TRUE(CoverTheScreen());
    Run([&] {
        if (WaitFor([] { return shown.load(); })) {
            x.Xdotool({"keydown", "a"});
            // Past the server's delay before it repeats (660 ms), and some repeats.
            std::this_thread::sleep_for(1200ms);
            x.Xdotool({"keyup", "a"});
            Arrived(WM_KEYUP, 'A');
        }
        x.Xdotool({"key", "Escape"});
    });
    std::vector<Seen> downs;
    for (const Seen& m : messages)
        if (m.message == WM_KEYDOWN && m.wParam == 'A') downs.push_back(m);
    ASSERT_GE(downs.size(), 3u) << "a press and its repeats";
    EXPECT_EQ(downs.front().lParam & kWasDown, 0) << "the first press is no repeat";
    for (size_t i = 1; i < downs.size(); ++i) EXPECT_NE(downs[i].lParam & kWasDown, 0) << "repeat " << i;
    EXPECT_EQ(Count(WM_KEYUP, 'A'), 1u) << "one release, at the end";
    EXPECT_EQ(Count(WM_CHAR, 'a'), downs.size()) << "each press types";
}

TEST_F(DesktopBackendOnX, EachButtonIsItsOwnAndTheWheelIsNone) {
    ASSERT_NO_FATAL_FAILURE(Open(BLACK_BRUSH));
    ASSERT_TRUE(CoverTheScreen());
    Run([&] {
        if (WaitFor([] { return shown.load(); })) {
            for (const char* button : {"4", "5", "3", "2", "1"}) x.Xdotool({"click", button});
            Arrived(WM_LBUTTONUP);
        }
        x.Xdotool({"key", "Escape"});
    });
    std::vector<UINT> presses;
    for (const Seen& m : messages)
        if (m.message == WM_LBUTTONDOWN || m.message == WM_MBUTTONDOWN || m.message == WM_RBUTTONDOWN)
            presses.push_back(m.message);
    EXPECT_EQ(presses, (std::vector<UINT>{WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_LBUTTONDOWN}))
        << "the wheel's turns make no press";
}

TEST_F(DesktopBackendOnX, WhatAnotherClientSendsInTheServersNameIsNoInput) {
    ASSERT_NO_FATAL_FAILURE(Open(BLACK_BRUSH));
    ASSERT_TRUE(CoverTheScreen());
    Display* other = XOpenDisplay(x.Display().c_str());
    ASSERT_TRUE(other);
    Run([&] {
        if (WaitFor([] { return shown.load(); })) {
            std::string ids = x.Tool({"xdotool", "search", "--name", "^probe$"});
            ::Window saver = std::stoul(ids.substr(0, ids.find('\n')));
            XEvent e{};
            e.xkey.type = KeyPress;
            e.xkey.display = other;
            e.xkey.window = saver;
            e.xkey.root = DefaultRootWindow(other);
            e.xkey.keycode = XKeysymToKeycode(other, XK_q);
            e.xkey.same_screen = True;
            XSendEvent(other, saver, True, KeyPressMask, &e);
            e.xbutton.type = ButtonPress;
            e.xbutton.button = Button3;
            XSendEvent(other, saver, True, ButtonPressMask, &e);
            XSync(other, False);
            // Then a key of the user's, which comes after them.
            x.Xdotool({"key", "w"});
            Arrived(WM_KEYDOWN, 'W');
        }
        x.Xdotool({"key", "Escape"});
    });
    XCloseDisplay(other);
    EXPECT_EQ(Count(WM_KEYDOWN, 'W'), 1u);
    EXPECT_EQ(Count(WM_KEYDOWN, 'Q'), 0u) << "a key sent by another client";
    EXPECT_EQ(Count(WM_RBUTTONDOWN), 0u) << "a click sent by another client";
}

}  // namespace
