// A small task for the menu tests: one captioned window with a system menu,
// a message loop of the usual kind, and a record of the system commands the
// window was sent and of what the message filter saw.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "win16/headless.h"
#include "windows.h"

namespace menu_test {

using win16::IPoint;
using win16::IRect;
using win16::Modifiers;

struct TaskScript {
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    DWORD exStyle = WS_EX_DLGMODALFRAME;
    IRect rect{100, 80, 340, 220};
    const char* title = "Task Window";
    std::set<UINT> swallowed{SC_CLOSE, SC_TASKLIST};   // recorded, not handled
    bool greyClose = false;
    bool second = false;       // a second window, for activation
    bool hook = false;         // a message filter that records and may eat keys
    WPARAM hookEats = 0;       // a WM_KEYDOWN key the filter eats
};

inline TaskScript script;
inline HWND window = 0;
inline HWND secondWindow = 0;
inline std::vector<std::pair<WPARAM, LPARAM>> commands;   // WM_SYSCOMMAND as received
inline std::vector<std::pair<int, UINT>> filtered;         // (code, message) the filter saw
inline std::vector<UINT> clientMessages;                   // messages to the window's client area
inline HHOOK previousHook = 0;

inline LRESULT CALLBACK Filter(int code, WPARAM wParam, LPARAM lParam) {
    auto* m = static_cast<const MSG*>(MapSL(static_cast<SEGPTR>(lParam)));
    if (m) filtered.emplace_back(code, m->message);
    if (m && code == MSGF_MENU && m->message == WM_KEYDOWN && m->wParam == script.hookEats) return 1;
    return DefHookProc(code, wParam, lParam, &previousHook);
}

inline LRESULT CALLBACK TaskProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SYSCOMMAND:
        if (hwnd == window) commands.emplace_back(wParam, lParam);
        if (script.swallowed.count(static_cast<UINT>(wParam))) return 0;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: clientMessages.push_back(msg); break;
    case WM_DESTROY:
        if (hwnd == window) PostQuitMessage(0);
        return 0;
    default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline int WINAPI TaskMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = TaskProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "MenuTask";
    if (!RegisterClass(&wc)) return -1;
    if (script.hook) previousHook = SetWindowsHook(WH_MSGFILTER, Filter);
    if (script.second) {
        secondWindow = CreateWindowEx(WS_EX_DLGMODALFRAME, "MenuTask", "Second", script.style, 400, 300, 200, 120, 0, 0,
                                      instance, nullptr);
    }
    const IRect& r = script.rect;
    window = CreateWindowEx(script.exStyle, "MenuTask", script.title, script.style, r.left, r.top, r.Width(),
                            r.Height(), 0, 0, instance, nullptr);
    if (script.greyClose) EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    if (script.hook) UnhookWindowsHook(WH_MSGFILTER, Filter);
    return static_cast<int>(m.wParam);
}

class MenuTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        commands.clear();
        filtered.clear();
        clientMessages.clear();
        window = secondWindow = 0;
    }
    void Start() {
        module.winMain = TaskMain;
        driver.Start(module, "");
    }

    static constexpr Modifiers kAlt{false, false, true};
    void AltSpace() { driver.KeyPress(VK_SPACE, kAlt); }

    std::vector<WPARAM> Commands() const {
        std::vector<WPARAM> out;
        for (auto [w, l] : commands) out.push_back(w);
        return out;
    }
    // The front-most top-level window: the popup while a menu is open.
    static HWND FrontWindow() { return GetWindow(GetDesktopWindow(), GW_CHILD); }
    static bool MenuOpen() { return FrontWindow() != window && FrontWindow() != secondWindow && FrontWindow() != 0; }
    static IRect RectOf(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return {r.left, r.top, r.right, r.bottom};
    }
    // The system-menu box's centre: the caption's left end, inside the frame.
    static IPoint BoxCentre() {
        IRect r = RectOf(window);
        int frame = GetSystemMetrics(SM_CXDLGFRAME);
        int size = GetSystemMetrics(SM_CXSIZE);
        return {r.left + frame + size / 2, r.top + frame + size / 2};
    }
    static IPoint CaptionPoint() {
        IRect r = RectOf(window);
        return {(r.left + r.right) / 2 + 60, r.top + GetSystemMetrics(SM_CXDLGFRAME) + 4};
    }
    // Row centres of the open popup: three rows of text and a separator of 8.
    static IPoint RowCentre(int row) {
        IRect p = RectOf(FrontWindow());
        int textRow = (p.Height() - 2 - 8) / 3;
        int y = p.top + 1 + (row < 2 ? row * textRow : 2 * textRow + 8 + (row - 3) * textRow) + textRow / 2;
        return {p.left + p.Width() / 2, y};
    }

    win16::headless::Driver driver;
    win16::ModuleImage module{};
};

inline uint32_t OnScreen(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

}  // namespace menu_test
