// The help window. Its topic, fonts, layout, scroll position and the
// reader's way through the topics are the window's own state and go with it.
#include "win16/winhelp/help_window.h"

#include <algorithm>
#include <memory>

#include "win16/kernel/charset_1252.h"
#include "win16/user/classes.h"
#include "win16/user/look/painter.h"
#include "win16/user/menus/menu_tracking.h"
#include "win16/user/message_params.h"
#include "win16/user/window_geometry.h"
#include "win16/winhelp/help_button_bar.h"
#include "win16/winhelp/help_history.h"
#include "win16/winhelp/help_layout.h"
#include "win16/winhelp/help_menu_bar.h"
#include "win16/winhelp/help_topic_dialog.h"
#include "win16/winhelp/help_topic_list.h"
#include "win16/winhelp/winhelp.h"

namespace win16::winhelp {
namespace {

constexpr const char* kClassName = "HelpWindow";
constexpr int kMargin = 8;
constexpr SHORT kBodyHeight = -11;   // 8 points at 96 pixels an inch

struct HelpView final : user::WindowState {
    std::string fileName;
    HelpFile file;
    const HelpTopic* topic = nullptr;
    HelpFonts fonts;
    HelpLayout layout;
    int scroll = 0;
    MenuBarLayout menuBar;
    int buttonBarHeight = 0;
    int openMenu = -1;
    int thumbGrab = -1;   // while the thumb is dragged: where in it the pointer took it
    HelpHistory history;

    int TextTop() const { return menuBar.height + buttonBarHeight; }
};

HelpView* ViewOf(HWND hwnd) { return user::StateOf<HelpView>(hwnd); }

IRect ClientOf(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return user::FromRECT(rc);
}

// The bar's outer lines lie on the lines around it: the button bar's above,
// the frame's on the right and below (drawn by them; the client area ends
// inside them).
IRect ScrollBarRect(const HelpView& view, const IRect& client) {
    int top = view.TextTop() - GetSystemMetrics(SM_CYBORDER);
    return {client.right - GetSystemMetrics(SM_CXVSCROLL) + 1, top, client.right + 1, std::max(top, client.bottom + 1)};
}

// The text column inside the margins, left of the scroll bar.
IRect TextView(const HelpView& view, const IRect& client) {
    int top = view.TextTop() + kMargin / 2;
    return {kMargin, top, std::max(kMargin, ScrollBarRect(view, client).left - kMargin), std::max(top, client.bottom - kMargin / 2)};
}

HFONT MakeBodyFont() {
    LOGFONT lf{};
    lf.lfHeight = kBodyHeight;
    lf.lfWeight = 400;
    lstrcpy(lf.lfFaceName, "Helv");
    return CreateFontIndirect(&lf);
}

void Relayout(HWND hwnd, HelpView& view) {
    if (!view.topic) return;
    HDC hdc = GetDC(hwnd);
    if (!hdc) return;
    IRect text = TextView(view, ClientOf(hwnd));
    view.layout = LayOutTopic(hdc, *view.topic, view.fonts, text.Width());
    ReleaseDC(hwnd, hdc);
    view.scroll = ClampScroll(view.layout, text.Height(), view.scroll);
}

int ScrollLimit(HWND hwnd, const HelpView& view) {
    IRect text = TextView(view, ClientOf(hwnd));
    return std::max(0, view.layout.contentHeight - text.Height());
}

ScrollBarParts ScrollBarOf(HWND hwnd, const HelpView& view) {
    return ScrollBarLayout(ScrollBarRect(view, ClientOf(hwnd)), view.scroll, ScrollLimit(hwnd, view));
}

void InvalidateBelowBars(HWND hwnd, const HelpView& view) {
    IRect client = ClientOf(hwnd);
    RECT below = user::ToRECT({0, view.TextTop(), client.right, client.bottom});
    InvalidateRect(hwnd, &below, TRUE);
}

void ScrollTo(HWND hwnd, HelpView& view, int scroll) {
    int clamped = ClampScroll(view.layout, TextView(view, ClientOf(hwnd)).Height(), scroll);
    if (clamped == view.scroll) return;
    view.scroll = clamped;
    InvalidateBelowBars(hwnd, view);
}

void Scroll(HWND hwnd, HelpView& view, int how) {
    int line = view.layout.lineHeight;
    int page = std::max(line, TextView(view, ClientOf(hwnd)).Height() - line);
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

// Back can go back, History has another topic to offer.
void UpdateButtons(HWND hwnd, const HelpView& view) {
    EnableWindow(GetDlgItem(hwnd, kButtonBack), view.history.CanGoBack());
    EnableWindow(GetDlgItem(hwnd, kButtonHistory), view.history.HasOthers());
}

// Shows the topic from its top, the caption naming it; `visit` records it
// for Back and History (Back itself does not).
bool GoTo(HWND hwnd, HelpView& view, DWORD context, bool visit) {
    const HelpTopic* topic = view.file.Find(context);
    if (!topic) return false;
    if (visit) view.history.Visit(context);
    view.topic = topic;
    view.scroll = 0;
    std::string caption = "Help - " + topic->title;
    SetWindowText(hwnd, caption.c_str());
    Relayout(hwnd, view);
    InvalidateBelowBars(hwnd, view);
    UpdateButtons(hwnd, view);
    return true;
}

// Search lists every title in alphabetical order; History the topics seen,
// the latest first, with the one seen before this one chosen.
struct TopicRows {
    std::vector<std::string> titles;
    std::vector<DWORD> contexts;
};

TopicRows SearchRows(const HelpFile& file) {
    std::vector<const HelpTopic*> topics;
    for (const HelpTopic& t : file.topics) topics.push_back(&t);
    auto folded = [](const std::string& s) {
        std::string out;
        for (char c : s) out += static_cast<char>(kernel::ToUpper1252(static_cast<uint8_t>(c)));
        return out;
    };
    std::stable_sort(topics.begin(), topics.end(), [&](const HelpTopic* a, const HelpTopic* b) { return folded(a->title) < folded(b->title); });
    TopicRows rows;
    for (const HelpTopic* t : topics) {
        rows.titles.push_back(t->title);
        rows.contexts.push_back(t->context);
    }
    return rows;
}

TopicRows HistoryRows(const HelpView& view) {
    TopicRows rows;
    for (DWORD context : view.history.Seen()) {
        if (const HelpTopic* t = view.file.Find(context)) {
            rows.titles.push_back(t->title);
            rows.contexts.push_back(context);
        }
    }
    return rows;
}

void ChooseAndGo(HWND hwnd, const char* caption, TopicRows rows, int chosen) {
    int row = ChooseTopic(hwnd, caption, rows.titles, chosen);
    HelpView* view = ViewOf(hwnd);
    if (view && row >= 0 && row < static_cast<int>(rows.contexts.size())) GoTo(hwnd, *view, rows.contexts[static_cast<size_t>(row)], true);
}

int IndexOf(const std::vector<DWORD>& contexts, const HelpTopic* topic) {
    if (!topic) return 0;
    auto at = std::find(contexts.begin(), contexts.end(), topic->context);
    return at == contexts.end() ? 0 : static_cast<int>(at - contexts.begin());
}

void Command(HWND hwnd, HelpView& view, WPARAM id) {
    // The buttons never keep the focus: the keys scroll the text.
    if (GetFocus() != hwnd) SetFocus(hwnd);
    switch (id) {
    case kButtonContents: GoTo(hwnd, view, view.file.topics.front().context, true); break;
    case kButtonSearch: {
        TopicRows rows = SearchRows(view.file);
        int chosen = IndexOf(rows.contexts, view.topic);
        ChooseAndGo(hwnd, "Search", std::move(rows), chosen);
        break;
    }
    case kButtonBack:
        if (std::optional<DWORD> back = view.history.Back()) GoTo(hwnd, view, *back, false);
        break;
    case kButtonHistory:
        if (view.history.HasOthers()) ChooseAndGo(hwnd, "History", HistoryRows(view), 1);
        break;
    case kMenuExit: DestroyWindow(hwnd); break;
    default: break;
    }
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

// A button's letter pressed without Alt, as the button itself.
void ButtonLetter(HWND hwnd, WPARAM ch) {
    auto upper = static_cast<char>(kernel::ToUpper1252(static_cast<uint8_t>(ch)));
    for (WORD id : {kButtonContents, kButtonSearch, kButtonBack, kButtonHistory}) {
        HWND button = GetDlgItem(hwnd, id);
        char text[32] = {};
        GetWindowText(button, text, sizeof text);
        user::MenuItem label{0, MF_STRING, text};
        if (upper && label.Mnemonic() == upper && IsWindowEnabled(button)) {
            SendMessage(hwnd, WM_COMMAND, id, 0);
            return;
        }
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

void DragThumb(HWND hwnd, HelpView& view, IPoint p) {
    ScrollBarParts bar = ScrollBarOf(hwnd, view);
    ScrollTo(hwnd, view, ScrollPositionForThumb(bar, p.y - view.thumbGrab, ScrollLimit(hwnd, view)));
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
    int x = std::max(0, GetSystemMetrics(SM_CXSCREEN) - kHelpWindowWidth - kMargin);
    HWND hwnd = CreateWindowEx(0, kClassName, "Help", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, kMargin, kHelpWindowWidth,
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
