// A small task for the help tests: one window, idle in its message loop, so
// that the help window's keys, clicks and paint go through a real loop.
// WinHelp itself is called by the test while the task is parked.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "win16/headless.h"
#include "win16/winhelp/help_window.h"
#include "windows.h"

namespace help_test {

using win16::IPoint;
using win16::IRect;

inline HWND window = 0;

inline LRESULT CALLBACK TaskProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline int WINAPI TaskMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = TaskProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "HelpTask";
    if (!RegisterClass(&wc)) return -1;
    window = CreateWindowEx(WS_EX_DLGMODALFRAME, "HelpTask", "Asking for help", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                            20, 60, 260, 160, 0, 0, instance, nullptr);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return static_cast<int>(m.wParam);
}

class HelpTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        module.winMain = TaskMain;
        driver.Start(module, "");
    }
    void WriteHelpFile(const std::string& name, const std::string& text) {
        std::ofstream(std::filesystem::path(driver.WindowsDirectory()) / name, std::ios::binary) << text;
    }
    // WinHelp called as the task would, then the task lets it paint.
    BOOL Help(const char* file, UINT command, DWORD data) {
        BOOL r = WinHelp(window, file, command, data);
        driver.Idle();
        return r;
    }
    static HWND HelpWindow() { return win16::winhelp::OpenHelpWindow(); }
    static IRect RectOf(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return {r.left, r.top, r.right, r.bottom};
    }
    static IRect ClientOnScreen(HWND hwnd) {
        RECT r;
        GetClientRect(hwnd, &r);
        POINT o{0, 0};
        ClientToScreen(hwnd, &o);
        return IRect::FromSize(o.x, o.y, r.right, r.bottom);
    }

    win16::headless::Driver driver;
    win16::ModuleImage module{};
};

inline uint32_t OnScreen(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

}  // namespace help_test
