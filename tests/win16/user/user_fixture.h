// The platform brought up headless on the test's own thread (direct mode),
// with window classes whose procedure records every message it gets and
// lets a test answer some of them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win16/headless.h"
#include "windows.h"

namespace user_test {

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Seen>& Log() {
    static std::vector<Seen> log;
    return log;
}

// A test's own answer to a message; nullopt leaves it to DefWindowProc.
using Answer = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
inline Answer& OnMessage() {
    static Answer answer;
    return answer;
}

inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Log().push_back({hwnd, message, wParam, lParam});
    if (OnMessage()) {
        if (auto r = OnMessage()(hwnd, message, wParam, lParam)) return *r;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

inline constexpr HINSTANCE kInstance = 0x0F00;
// "Plain": button-face background; "Clicks": the same with CS_DBLCLKS;
// "Bare": no background brush at all.
inline constexpr const char* kPlain = "Plain";
inline constexpr const char* kClicks = "Clicks";
inline constexpr const char* kBare = "Bare";

class UserTest : public ::testing::Test {
protected:
    explicit UserTest(win16::headless::Options options = {}) : driver(options) {}

    void SetUp() override {
        Log().clear();
        OnMessage() = nullptr;
        driver.StartDirect(module);
        Register(kPlain, 0, static_cast<HBRUSH>(COLOR_BTNFACE + 1));
        Register(kClicks, CS_DBLCLKS, static_cast<HBRUSH>(COLOR_BTNFACE + 1));
        Register(kBare, 0, 0);
    }

    void TearDown() override { OnMessage() = nullptr; }

    static void Register(const char* name, UINT style, HBRUSH background) {
        WNDCLASS wc{};
        wc.style = style;
        wc.lpfnWndProc = RecordingProc;
        wc.cbWndExtra = 8;
        wc.hInstance = kInstance;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = background;
        wc.lpszClassName = name;
        ASSERT_NE(RegisterClass(&wc), 0) << name;
    }

    static HWND Make(DWORD style, win16::IRect r, HWND parent = 0, DWORD exStyle = 0, const char* cls = kPlain,
                     WORD id = 0) {
        return CreateWindowEx(exStyle, cls, "", style, r.left, r.top, r.Width(), r.Height(), parent, id, kInstance,
                              nullptr);
    }

    // Dispatches whatever is queued, without waiting.
    static void Pump() {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }

    // The messages a window got, in order, keeping only those in `only`
    // (all when empty).
    static std::vector<UINT> MessagesTo(HWND hwnd, std::vector<UINT> only = {}) {
        std::vector<UINT> out;
        for (const Seen& s : Log()) {
            bool wanted = only.empty() || std::find(only.begin(), only.end(), s.message) != only.end();
            if (s.hwnd == hwnd && wanted) out.push_back(s.message);
        }
        return out;
    }

    // Every message of the kinds in `only`, to any window, in order.
    static std::vector<Seen> Messages(std::vector<UINT> only) {
        std::vector<Seen> out;
        for (const Seen& s : Log()) {
            if (std::find(only.begin(), only.end(), s.message) != only.end()) out.push_back(s);
        }
        return out;
    }

    static std::optional<Seen> Last(HWND hwnd, UINT message) {
        for (auto it = Log().rbegin(); it != Log().rend(); ++it) {
            if (it->hwnd == hwnd && it->message == message) return *it;
        }
        return std::nullopt;
    }

    uint32_t Pixel(int x, int y) const { return driver.ScreenPixel(x, y); }
    // A COLORREF (0x00BBGGRR) as the screen holds it (0x00RRGGBB).
    static uint32_t OnScreen(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

    win16::headless::Driver driver;
    win16::ModuleImage module{};
};

}  // namespace user_test
