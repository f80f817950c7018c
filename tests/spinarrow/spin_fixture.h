// The spin-arrow control on the headless platform, run on the test's own
// thread: a parent window that records every WM_VSCROLL with the virtual
// time it came at, and a control in it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "test_support/module_support/module_image.h"
#include "test_support/module_support/saver_driver.h"
#include "spinarrow/spin_arrow.h"
#include "win16/headless.h"
#include "windows.h"

namespace spin_test {

struct Notification {
    UINT code;
    LPARAM lParam;
    uint64_t at;   // virtual ms since the fixture started
    bool operator==(const Notification&) const = default;
};

inline std::vector<Notification>& Notifications() {
    static std::vector<Notification> seen;
    return seen;
}

// What a test's parent does on a notification, after recording it.
inline std::function<void(UINT code)>& OnNotification() {
    static std::function<void(UINT)> hook;
    return hook;
}

inline win16::headless::Driver*& CurrentDriver() {
    static win16::headless::Driver* driver = nullptr;
    return driver;
}

inline uint64_t& StartMs() {
    static uint64_t start = 0;
    return start;
}

inline LRESULT CALLBACK RecordingParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL) {
        Notifications().push_back({static_cast<UINT>(wParam), lParam, CurrentDriver()->NowMs() - StartMs()});
        if (OnNotification()) OnNotification()(static_cast<UINT>(wParam));
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

inline constexpr const char* kParentClass = "SpinParent";
inline constexpr WORD kSpinId = 321;
// The parent's client area starts at (40, 60) on the screen; a control at
// (20, 40) in it, 15 x 15, has the window rectangle (60, 100)-(75, 115).
inline constexpr int kParentLeft = 40, kParentTop = 60;

class SpinTest : public ::testing::Test {
protected:
    void SetUp() override {
        Notifications().clear();
        OnNotification() = nullptr;
        driver = korvane_test::StartDirect();
        CurrentDriver() = driver.get();
        driver->WarpCursor({600, 400});
        saverInstance = win16::ModuleInstance();
        ASSERT_NE(RegisterSpinArrowClass(saverInstance), 0);
        WNDCLASS wc{};
        wc.lpfnWndProc = RecordingParentProc;
        wc.hInstance = saverInstance;
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kParentClass;
        ASSERT_NE(RegisterClass(&wc), 0);
        parent = CreateWindowEx(0, kParentClass, "", WS_POPUP | WS_VISIBLE, kParentLeft, kParentTop, 300, 300, 0, 0,
                                saverInstance, nullptr);
        ASSERT_NE(parent, 0);
        control = MakeControl(20, 40, 15, 15, kSpinId);
        Pump();
        StartMs() = driver->NowMs();
    }

    void TearDown() override {
        OnNotification() = nullptr;
        CurrentDriver() = nullptr;
    }

    HWND MakeControl(int x, int y, int width, int height, WORD id) {
        return CreateWindowEx(0, SPIN_ARROW_CLASS_NAME, "", WS_CHILD | WS_VISIBLE, x, y, width, height, parent, id,
                              saverInstance, nullptr);
    }

    static void Pump() {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }

    // Moves the clock one millisecond at a time, handling what falls due
    // at each, so that every notification carries the time it came at.
    void Run(uint32_t ms) {
        for (uint32_t i = 0; i < ms; ++i) {
            driver->Advance(1);
            Pump();
        }
    }

    void Press(win16::IPoint at, win16::MouseButton button = win16::MouseButton::Left, win16::Modifiers mods = {}) {
        driver->ButtonDown(at, button, mods);
        Pump();
    }
    void Release(win16::IPoint at, win16::MouseButton button = win16::MouseButton::Left) {
        driver->ButtonUp(at, button);
        Pump();
    }
    void MoveTo(win16::IPoint at) {
        driver->MoveCursor(at);
        Pump();
    }

    static std::vector<UINT> Codes() {
        std::vector<UINT> codes;
        for (const Notification& n : Notifications()) codes.push_back(n.code);
        return codes;
    }

    uint64_t Elapsed() const { return driver->NowMs() - StartMs(); }

    // The control's screen rectangle.
    RECT WindowRect(HWND hwnd) const {
        RECT r;
        GetWindowRect(hwnd, &r);
        return r;
    }

    // Nothing of a press outlives it.
    void ExpectIdle() const {
        EXPECT_EQ(spinTrackButton, 0u);
        EXPECT_EQ(GetCapture(), 0);
        EXPECT_EQ(spinInvertedHalf, SPIN_HALF_NONE);
        EXPECT_EQ(spinRepeatProc, nullptr);
        win16::Accounting held = driver->CurrentAccounting();
        EXPECT_EQ(held.timers, 0);
        EXPECT_EQ(held.procInstances, 0);
    }

    std::unique_ptr<win16::headless::Driver> driver;
    HWND parent = 0;
    HWND control = 0;
};

// Points on the control of the fixture: its window rectangle is rows 100 to
// 114, split at row 107.
inline constexpr win16::IPoint kUpper{67, 103};
inline constexpr win16::IPoint kLower{67, 111};
inline constexpr win16::IPoint kMiddleRow{67, 107};
inline constexpr win16::IPoint kOutside{150, 200};

}  // namespace spin_test
