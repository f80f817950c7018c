// Controls as children of a plain test window, on the headless platform in
// direct mode. The parent records every message; the notifications it got
// read as a sequence of {id, code} pairs.
#pragma once

#include <string>
#include <vector>

#include "test_support/win16/user/user_fixture.h"

namespace controls_test {

using user_test::Log;
using user_test::OnMessage;
using user_test::Seen;

struct Command {
    WORD id;
    WORD code;
    friend bool operator==(const Command&, const Command&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Command& c) { return os << "{" << c.id << ", 0x" << std::hex << c.code << std::dec << "}"; }

inline constexpr RECT kParentRect{20, 20, 420, 300};

class ControlsTest : public user_test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        driver.WarpCursor({630, 470});   // away from the windows
        parent = Make(WS_POPUP | WS_VISIBLE, {kParentRect.left, kParentRect.top, kParentRect.right, kParentRect.bottom});
        Pump();
        Log().clear();
    }

    // A child control of the parent; `r` in the parent's client coordinates.
    HWND Control(const char* cls, const char* text, DWORD style, RECT r, WORD id) {
        HWND h = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, parent, id, user_test::kInstance, nullptr);
        Pump();
        return h;
    }

    // The WM_COMMAND notifications the parent got, in order; each checked
    // to name the control that sent it.
    std::vector<Command> Commands() const {
        std::vector<Command> out;
        for (const Seen& s : Log()) {
            if (s.hwnd != parent || s.message != WM_COMMAND) continue;
            EXPECT_EQ(LOWORD(s.lParam), GetDlgItemHandle(s.wParam)) << "the notification names its control";
            out.push_back({s.wParam, HIWORD(s.lParam)});
        }
        return out;
    }

    HWND GetDlgItemHandle(WORD id) const {
        for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            if (GetWindowWord(h, GWW_ID) == id) return h;
        }
        return 0;
    }

    // A point of a control's client area on the screen.
    static win16::IPoint OnScreenAt(HWND control, int x, int y) {
        POINT p{static_cast<SHORT>(x), static_cast<SHORT>(y)};
        ClientToScreen(control, &p);
        return {p.x, p.y};
    }
    uint32_t ClientPixel(HWND control, int x, int y) const {
        win16::IPoint p = OnScreenAt(control, x, y);
        return Pixel(p.x, p.y);
    }
    // A control's client pixels, row after row.
    std::vector<uint32_t> ClientPixels(HWND control) const {
        RECT c;
        GetClientRect(control, &c);
        std::vector<uint32_t> out;
        for (int y = 0; y < c.bottom; ++y) {
            for (int x = 0; x < c.right; ++x) out.push_back(ClientPixel(control, x, y));
        }
        return out;
    }
    static uint32_t Sys(int colour) { return OnScreen(GetSysColor(colour)); }

    static std::string TextOf(HWND control) {
        char buffer[512] = {};
        GetWindowText(control, buffer, sizeof buffer);
        return buffer;
    }

    HWND parent = 0;
};

}  // namespace controls_test
