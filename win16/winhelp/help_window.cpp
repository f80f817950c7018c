// The help window. Its topic, fonts, layout, scroll position and the
// reader's way through the topics are the window's own state and go with it.
#include "win16/winhelp/help_window.h"

#include <algorithm>
#include <memory>

#include "win16/user/classes.h"
#include "win16/user/menus/menu_tracking.h"
#include "win16/user/message_params.h"
#include "win16/user/window_geometry.h"
#include "win16/winhelp/help_button_bar.h"
#include "win16/winhelp/help_menu_bar.h"
#include "win16/winhelp/help_navigation.h"
#include "win16/winhelp/help_topic_list.h"
#include "win16/winhelp/help_view.h"
#include "win16/winhelp/winhelp.h"

namespace win16::winhelp {
namespace {

constexpr const char* kClassName = "HelpWindow";
// A negative height asks for the height of the characters rather than of the cell: 8 * 96 / 72 is
// 10.67, rounded to 11.
constexpr SHORT kBodyHeight = -11;   // 8 points at 96 pixels an inch

HFONT MakeBodyFont() {
    LOGFONT lf{};
    lf.lfHeight = kBodyHeight;
    lf.lfWeight = 400;
    lstrcpy(lf.lfFaceName, "Helv");
    return CreateFontIndirect(&lf);
}

void InvalidateMenuBar(HWND hwnd, const HelpView& view) {
    RECT bar = user::ToRECT({0, 0, ClientOf(hwnd).right, view.menuBar.height});
    InvalidateRect(hwnd, &bar, FALSE);
}

// Opens menu `index` of the bar below its title; Left and Right go on to
// the neighbouring menu, and a chosen item comes back as WM_COMMAND.
void RunMenu(HWND hwnd, int index, bool byKeyboard) {
    const std::vector<HelpMenu>& menus = HelpMenus();
    int count = static_cast<int>(menus.size());
    while (index >= 0 && index < count) {
        HelpView* view = ViewOf(hwnd);
        if (!view) return;
        view->openMenu = index;
        InvalidateMenuBar(hwnd, *view);
        UpdateWindow(hwnd);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        IRect title = view->menuBar.titles[static_cast<size_t>(index)].Offset(origin.x, origin.y);
        user::MenuChoice choice = user::TrackMenuItems(hwnd, menus[static_cast<size_t>(index)].items, title, byKeyboard);
        if (!(view = ViewOf(hwnd))) return;
        view->openMenu = -1;
        InvalidateMenuBar(hwnd, *view);
        if (choice.step == 0) {
            if (choice.id) PostMessage(hwnd, WM_COMMAND, choice.id, 0);
            return;
        }
        index = (index + choice.step + count) % count;
        byKeyboard = true;
    }
}

void Paint(HWND hwnd, HelpView& view) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    IRect client = ClientOf(hwnd);
    // The text first: the bars above cover whatever of it scrolled under.
    if (view.topic) DrawTopic(hdc, view.layout, view.fonts, TextView(view, client), view.scroll);
    PaintMenuBar(hdc, view.menuBar, client.right, view.openMenu);
    PaintButtonBand(hdc, view.menuBar.height, view.buttonBarHeight, client.right);
    PaintScrollBar(hdc, ScrollBarOf(hwnd, view));
    EndPaint(hwnd, &ps);
}

void Press(HWND hwnd, HelpView& view, IPoint p) {
    int menu = MenuBarHit(view.menuBar, p);
    if (menu >= 0) {
        RunMenu(hwnd, menu, false);
        return;
    }
    ScrollBarParts bar = ScrollBarOf(hwnd, view);
    if (!bar.bar.Contains(p)) return;
    int how = ScrollBarHit(bar, p);
    if (how == SB_THUMBTRACK) {
        view.thumbGrab = p.y - bar.thumb.top;
        SetCapture(hwnd);
        return;
    }
    Scroll(hwnd, view, how);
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
    case WM_SIZE:
        if (!view) break;
        Relayout(hwnd, *view);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            DestroyWindow(hwnd);
            return 0;
        }
        if (view && ScrollForKey(wParam) >= 0) Scroll(hwnd, *view, ScrollForKey(wParam));
        return 0;
    case WM_CHAR: ButtonLetter(hwnd, wParam); return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F10) {
            RunMenu(hwnd, 0, true);
            return 0;
        }
        break;
    case WM_SYSCHAR:
        if (int menu = MenuForLetter(static_cast<char>(wParam)); menu >= 0) {
            RunMenu(hwnd, menu, true);
            return 0;
        }
        break;
    case WM_MOUSEWHEEL:
        if (view) ScrollTo(hwnd, *view, view->scroll - kWheelLines * view->layout.lineHeight * static_cast<SHORT>(wParam) / WHEEL_DELTA);
        return 0;
    case WM_LBUTTONDOWN:
        if (view) Press(hwnd, *view, {user::PointFromLParam(lParam).x, user::PointFromLParam(lParam).y});
        return 0;
    case WM_MOUSEMOVE:
        if (view && view->thumbGrab >= 0 && GetCapture() == hwnd) DragThumb(hwnd, *view, {user::PointFromLParam(lParam).x, user::PointFromLParam(lParam).y});
        return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        if (view) view->thumbGrab = -1;
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_COMMAND:
        if (view) Command(hwnd, *view, wParam);
        return 0;
    case WM_SYSCOMMAND:
        // Minimised, the window goes out of sight: the desktop keeps no
        // icons, and the next call for help shows it again.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            ShowWindow(hwnd, SW_HIDE);
            return 0;
        }
        break;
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
    RegisterTopicListClass();
}

namespace {

// Only the platform's own help window has a view: a window of the task's
// own class of the same name is none.
bool IsHelpWindow(HWND hwnd) {
    user::Window* w = user::LiveWindow(hwnd);
    return w && !w->destroying && ViewOf(hwnd);
}

std::unique_ptr<HelpView> MakeView(HWND hwnd) {
    auto view = std::make_unique<HelpView>();
    HFONT body = MakeBodyFont();
    view->fonts = {static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), body ? body : static_cast<HFONT>(GetStockObject(SYSTEM_FONT))};
    if (HDC hdc = GetDC(hwnd)) {
        view->menuBar = LayOutMenuBar(hdc);
        ReleaseDC(hwnd, hdc);
    }
    return view;
}

HWND CreateHelpWindow() {
    int x = std::max(0, GetSystemMetrics(SM_CXSCREEN) - kHelpWindowWidth - kHelpMargin);
    HWND hwnd = CreateWindowEx(0, kClassName, "Help", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, kHelpMargin, kHelpWindowWidth,
                               kHelpWindowHeight, 0, 0, 0, nullptr);
    if (!hwnd) return 0;
    std::unique_ptr<HelpView> view = MakeView(hwnd);
    // Without the buttons the window still works by its menus and keys.
    view->buttonBarHeight = CreateButtonBar(hwnd, view->menuBar.height);
    user::SetStateOf(hwnd, std::move(view));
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
    if (!hwnd && !(hwnd = CreateHelpWindow())) return 0;
    HelpView* shown = ViewOf(hwnd);
    if (!shown) return 0;
    HelpView& view = *shown;
    // Another file's topics are not this one's: Back and History start over.
    if (view.fileName != fileName) view.history.Clear();
    view.fileName = fileName;
    view.file = std::move(file);
    view.topic = nullptr;
    if (!GoTo(hwnd, view, context, true)) return 0;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return IsWindow(hwnd) ? hwnd : 0;
}

void CloseHelpWindow() {
    if (HWND hwnd = OpenHelpWindow()) DestroyWindow(hwnd);
}

namespace {
HelpView* ViewOfHelp(HWND hwnd) { return IsHelpWindow(hwnd) ? ViewOf(hwnd) : nullptr; }
}  // namespace

const HelpTopic* HelpTopicShown(HWND hwnd) {
    HelpView* view = ViewOfHelp(hwnd);
    return view ? view->topic : nullptr;
}

int HelpLineHeight(HWND hwnd) {
    HelpView* view = ViewOfHelp(hwnd);
    return view ? view->layout.lineHeight : -1;
}

int HelpScrollPosition(HWND hwnd) {
    HelpView* view = ViewOfHelp(hwnd);
    return view ? view->scroll : -1;
}

int HelpScrollLimit(HWND hwnd) {
    HelpView* view = ViewOfHelp(hwnd);
    return view ? ScrollLimit(hwnd, *view) : -1;
}

std::vector<IRect> HelpMenuTitles(HWND hwnd) {
    HelpView* view = ViewOfHelp(hwnd);
    return view ? view->menuBar.titles : std::vector<IRect>{};
}

int HelpTextTop(HWND hwnd) {
    HelpView* view = ViewOfHelp(hwnd);
    return view ? view->TextTop() : -1;
}

ScrollBarParts HelpScrollBar(HWND hwnd) {
    HelpView* view = ViewOfHelp(hwnd);
    return view ? ScrollBarOf(hwnd, *view) : ScrollBarParts{};
}

}  // namespace win16::winhelp
