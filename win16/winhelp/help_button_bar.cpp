/*
 * Makes the four buttons as children of the help window and paints the band behind them.
 * CreateButtonBar measures the labels, sets the buttons from left to right in the order of
 * kButtons, and answers the height that PaintButtonBand needs to cover the same band.
 */
#include "win16/winhelp/help_button_bar.h"

#include <algorithm>
#include <array>

#include "win16/user/look/painter.h"
#include "win16/user/window_geometry.h"

namespace win16::winhelp {
namespace {

struct ButtonSpec {
    WORD id;
    const char* text;
};

constexpr std::array<ButtonSpec, 4> kButtons = {{
    {kButtonContents, "&Contents"},
    {kButtonSearch, "&Search"},
    {kButtonBack, "&Back"},
    {kButtonHistory, "His&tory"},
}};

// One size for all four: the widest label with room on either side.
ISize ButtonSize(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    if (!hdc) return {};
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    int widest = 0;
    for (const ButtonSpec& b : kButtons) {
        RECT r{0, 0, 0, 0};
        // DT_CALCRECT only measures, and the "&" adds no width.
        DrawText(hdc, b.text, -1, &r, DT_SINGLELINE | DT_CALCRECT);
        widest = std::max<int>(widest, r.right - r.left);
    }
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    // A widest label of 60 with an average character of 8 gives 76, plus a bevel on each side.
    return {widest + 2 * tm.tmAveCharWidth + 2 * user::kBevelWidth, tm.tmHeight + 8};
}

}  // namespace

int CreateButtonBar(HWND hwnd, int top) {
    ISize size = ButtonSize(hwnd);
    // ButtonSize answers a zero size when it gets no device context.
    if (size.width <= 0) return 0;
    int gap = 3;
    int x = gap + 1;
    for (const ButtonSpec& b : kButtons) {
        if (!CreateWindowEx(0, "BUTTON", b.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, top + gap, size.width, size.height, hwnd, b.id, 0,
                            nullptr)) {
            return 0;
        }
        x += size.width + gap;
    }
    // The gap counts above and below: a button height of 24 with a border of 1 gives 24 + 6 + 1 =
    // 31.
    return size.height + 2 * gap + GetSystemMetrics(SM_CYBORDER);
}

void PaintButtonBand(HDC hdc, int top, int height, int width) {
    int line = GetSystemMetrics(SM_CYBORDER);
    // The face stops short of the bottom line, which is filled separately.
    user::FillSysColor(hdc, user::ToRECT(IRect{0, top, width, top + height - line}), COLOR_BTNFACE);
    user::FillSysColor(hdc, user::ToRECT(IRect{0, top + height - line, width, top + height}), COLOR_WINDOWFRAME);
}

}  // namespace win16::winhelp
