// The help window. Its topic, fonts, layout and scroll position are the
// window's own state and go with it.
#include "win16/winhelp/help_window.h"

#include <algorithm>
#include <memory>

#include "win16/user/classes.h"
#include "win16/user/look/painter.h"
#include "win16/user/message_params.h"
#include "win16/user/window_geometry.h"
#include "win16/winhelp/help_layout.h"
#include "win16/winhelp/help_scroll_bar.h"
#include "win16/winhelp/winhelp.h"

namespace win16::winhelp {
namespace {

constexpr const char* kClassName = "HelpWindow";
constexpr int kBarHeight = 30;       // the button bar, its line below included
constexpr int kMargin = 8;
constexpr int kCloseId = IDCANCEL;
constexpr SHORT kBodyHeight = -11;   // 8 points at 96 pixels an inch

struct HelpView final : user::WindowState {
    std::string fileName;
    HelpFile file;
    const HelpTopic* topic = nullptr;
    HelpFonts fonts;
    HelpLayout layout;
    int scroll = 0;
};

HelpView* ViewOf(HWND hwnd) { return user::StateOf<HelpView>(hwnd); }

IRect ClientOf(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return user::FromRECT(rc);
}

IRect ScrollBarRect(const IRect& client) {
    return {client.right - GetSystemMetrics(SM_CXVSCROLL), kBarHeight, client.right, client.bottom};
}

// The text column inside the margins, left of the scroll bar.
IRect TextView(const IRect& client) {
    return {kMargin, kBarHeight + kMargin / 2, ScrollBarRect(client).left - kMargin, client.bottom - kMargin / 2};
}

HFONT MakeBodyFont() {
    LOGFONT lf{};
    lf.lfHeight = kBodyHeight;
    lf.lfWeight = 400;
    lstrcpy(lf.lfFaceName, "Helv");
    return CreateFontIndirect(&lf);
}

void Relayout(HWND hwnd, HelpView& view) {
    HDC hdc = GetDC(hwnd);
    if (!hdc) return;
    IRect text = TextView(ClientOf(hwnd));
    view.layout = LayOutTopic(hdc, *view.topic, view.fonts, text.Width());
    ReleaseDC(hwnd, hdc);
    view.scroll = ClampScroll(view.layout, text.Height(), view.scroll);
}

int ScrollLimit(HWND hwnd, const HelpView& view) {
    IRect text = TextView(ClientOf(hwnd));
    return std::max(0, view.layout.contentHeight - text.Height());
}

ScrollBarParts ScrollBarOf(HWND hwnd, const HelpView& view) {
    IRect client = ClientOf(hwnd);
    return ScrollBarLayout(ScrollBarRect(client), view.scroll, ScrollLimit(hwnd, view), TextView(client).Height());
}

void ScrollTo(HWND hwnd, HelpView& view, int scroll) {
    IRect client = ClientOf(hwnd);
    int clamped = ClampScroll(view.layout, TextView(client).Height(), scroll);
    if (clamped == view.scroll) return;
    view.scroll = clamped;
    RECT below = user::ToRECT({0, kBarHeight, client.right, client.bottom});
    InvalidateRect(hwnd, &below, TRUE);
}

void Scroll(HWND hwnd, HelpView& view, int how) {
    int line = view.layout.lineHeight;
    int page = std::max(line, TextView(ClientOf(hwnd)).Height() - line);
    switch (how) {
    case SB_LINEUP: ScrollTo(hwnd, view, view.scroll - line); break;
    case SB_LINEDOWN: ScrollTo(hwnd, view, view.scroll + line); break;
    case SB_PAGEUP: ScrollTo(hwnd, view, view.scroll - page); break;
    case SB_PAGEDOWN: ScrollTo(hwnd, view, view.scroll + page); break;
    case SB_TOP: ScrollTo(hwnd, view, 0); break;
    case SB_BOTTOM: ScrollTo(hwnd, view, ScrollLimit(hwnd, view)); break;
    default: break;
    }
}

int ScrollForKey(WPARAM vk) {
    switch (vk) {
    case VK_UP: return SB_LINEUP;
    case VK_DOWN: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return -1;
    }
}

void Paint(HWND hwnd, HelpView& view) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    IRect client = ClientOf(hwnd);
    // The text first: the bar above covers whatever of it scrolled under.
    DrawTopic(hdc, view.layout, view.fonts, TextView(client), view.scroll);
    user::FillSysColor(hdc, user::ToRECT(IRect{0, 0, client.right, kBarHeight - 1}), COLOR_BTNFACE);
    user::FillSysColor(hdc, user::ToRECT(IRect{0, kBarHeight - 1, client.right, kBarHeight}), COLOR_WINDOWFRAME);
    PaintScrollBar(hdc, ScrollBarOf(hwnd, view));
    EndPaint(hwnd, &ps);
}

// The body font is the window's to delete; a platform that shuts down with
// the window open forgets the font with the rest of GDI.
void Forget(HWND hwnd) {
    HelpView* view = ViewOf(hwnd);
    if (!view) return;
    if (view->fonts.body && view->fonts.body != GetStockObject(SYSTEM_FONT)) DeleteObject(view->fonts.body);
    user::SetStateOf(hwnd, nullptr);
}

LRESULT CALLBACK HelpWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HelpView* view = ViewOf(hwnd);
    switch (message) {
    case WM_PAINT:
        if (!view) break;
        Paint(hwnd, *view);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            DestroyWindow(hwnd);
            return 0;
        }
        if (view && ScrollForKey(wParam) >= 0) Scroll(hwnd, *view, ScrollForKey(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        if (view) {
            POINT p = user::PointFromLParam(lParam);
            Scroll(hwnd, *view, ScrollBarHit(ScrollBarOf(hwnd, *view), {p.x, p.y}));
        }
        return 0;
    case WM_COMMAND:
        if (wParam == kCloseId) DestroyWindow(hwnd);
        return 0;
    case WM_NCDESTROY: Forget(hwnd); break;
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void Initialise() {
    WNDCLASS wc{};
    wc.lpfnWndProc = HelpWindowProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    user::RegisterSystemClass(wc);
}

namespace {

// Only the platform's own help window has a view: a window of the task's
// own class of the same name is none.
bool IsHelpWindow(HWND hwnd) {
    user::Window* w = user::LiveWindow(hwnd);
    return w && !w->destroying && ViewOf(hwnd);
}

std::unique_ptr<HelpView> MakeView() {
    auto view = std::make_unique<HelpView>();
    HFONT body = MakeBodyFont();
    view->fonts = {static_cast<HFONT>(GetStockObject(SYSTEM_FONT)),
                   body ? body : static_cast<HFONT>(GetStockObject(SYSTEM_FONT))};
    return view;
}

HWND CreateHelpWindow(const std::string& fileName) {
    int x = std::max(0, GetSystemMetrics(SM_CXSCREEN) - kHelpWindowWidth - kMargin);
    std::string caption = "Help - " + fileName;
    HWND hwnd = CreateWindowEx(0, kClassName, caption.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_BORDER | WS_CLIPCHILDREN,
                               x, kMargin, kHelpWindowWidth, kHelpWindowHeight, 0, 0, 0, nullptr);
    if (!hwnd) return 0;
    // Without the button the window still closes by Esc and its system menu.
    CreateWindowEx(0, "BUTTON", "&Close", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 6, 4, 64, 21, hwnd, kCloseId, 0, nullptr);
    user::SetStateOf(hwnd, MakeView());
    return hwnd;
}

}  // namespace

HWND OpenHelpWindow() {
    for (HWND h : user::TopLevelWindows()) {
        if (IsHelpWindow(h)) return h;
    }
    return 0;
}

HWND ShowHelpTopic(const std::string& fileName, HelpFile file, DWORD context) {
    HWND hwnd = OpenHelpWindow();
    if (!hwnd && !(hwnd = CreateHelpWindow(fileName))) return 0;
    HelpView* shown = ViewOf(hwnd);
    if (!shown) return 0;
    HelpView& view = *shown;
    view.fileName = fileName;
    view.file = std::move(file);
    view.topic = view.file.Find(context);
    view.scroll = 0;
    std::string caption = "Help - " + fileName;
    SetWindowText(hwnd, caption.c_str());
    Relayout(hwnd, view);
    InvalidateRect(hwnd, nullptr, TRUE);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return IsWindow(hwnd) ? hwnd : 0;
}

void CloseHelpWindow() {
    if (HWND hwnd = OpenHelpWindow()) DestroyWindow(hwnd);
}

const HelpTopic* HelpTopicShown(HWND hwnd) {
    HelpView* view = IsHelpWindow(hwnd) ? ViewOf(hwnd) : nullptr;
    return view ? view->topic : nullptr;
}

int HelpLineHeight(HWND hwnd) {
    HelpView* view = IsHelpWindow(hwnd) ? ViewOf(hwnd) : nullptr;
    return view ? view->layout.lineHeight : -1;
}

int HelpScrollPosition(HWND hwnd) {
    HelpView* view = IsHelpWindow(hwnd) ? ViewOf(hwnd) : nullptr;
    return view ? view->scroll : -1;
}

int HelpScrollLimit(HWND hwnd) {
    HelpView* view = IsHelpWindow(hwnd) ? ViewOf(hwnd) : nullptr;
    return view ? ScrollLimit(hwnd, *view) : -1;
}

}  // namespace win16::winhelp
