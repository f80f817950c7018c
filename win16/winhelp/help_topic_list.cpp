/*
 * Runs a child window that shows rows of text, one of them chosen, and scrolls by whole rows. Its
 * state hangs on the window from WM_NCCREATE to WM_NCDESTROY, and the calls from outside answer -1
 * or do nothing without it. Keys and clicks on rows go through Choose, which moves the choice and
 * brings it into view; the wheel and the scroll bar go through ScrollTo, which moves only the
 * first row shown. Both invalidate the window, and Paint draws it again from the state.
 */
#include "win16/winhelp/help_topic_list.h"

#include <algorithm>
#include <memory>

#include "win16/user/classes.h"
#include "win16/user/look/painter.h"
#include "win16/user/message_params.h"
#include "win16/user/window_geometry.h"
#include "win16/winhelp/help_scroll_bar.h"

namespace win16::winhelp {
namespace {

struct TopicList final : user::WindowState {
    std::vector<std::string> rows;
    int chosen = 0;
    int top = 0;
    // Set by WM_SETFONT and not deleted here; while it is 0 the system font stands in.
    HFONT font = 0;
};

TopicList* ListOf(HWND hwnd) { return user::StateOf<TopicList>(hwnd); }

IRect ClientOf(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return user::FromRECT(rc);
}

// Measures with the same font Paint selects, so drawing, paging and hit-testing agree. The answer
// is at least 1 because callers divide by it.
int RowHeight(HWND hwnd, const TopicList& list) {
    HDC hdc = GetDC(hwnd);
    if (!hdc) return 1;
    HGDIOBJ old = SelectObject(hdc, list.font ? list.font : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return std::max<int>(1, tm.tmHeight);
}

// Inside the one-pixel frame.
IRect Inside(HWND hwnd) {
    IRect c = ClientOf(hwnd);
    return {c.left + 1, c.top + 1, c.right - 1, c.bottom - 1};
}

// Counts whole rows only: 80 pixels inside the frame with 13-pixel rows give 6.
int RowsInView(HWND hwnd, const TopicList& list) { return std::max(1, Inside(hwnd).Height() / RowHeight(hwnd, list)); }

// The highest first row that still fills the view: 20 rows with 6 in view give 14.
int TopLimit(HWND hwnd, const TopicList& list) {
    return std::max(0, static_cast<int>(list.rows.size()) - RowsInView(hwnd, list));
}

// The bar takes width, not height, so showing it cannot change the row count this answer rests on.
bool NeedsScrollBar(HWND hwnd, const TopicList& list) { return TopLimit(hwnd, list) > 0; }

// The scroll bar shares the frame's right and outer lines.
IRect ScrollBarRect(HWND hwnd) {
    IRect c = ClientOf(hwnd);
    return {c.right - GetSystemMetrics(SM_CXVSCROLL), c.top, c.right, c.bottom};
}

ScrollBarParts ScrollBarOf(HWND hwnd, const TopicList& list) {
    return ScrollBarLayout(ScrollBarRect(hwnd), list.top, TopLimit(hwnd, list));
}

IRect RowsArea(HWND hwnd, const TopicList& list) {
    IRect inside = Inside(hwnd);
    if (NeedsScrollBar(hwnd, list)) inside.right = ScrollBarRect(hwnd).left;
    return inside;
}

void Repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// The choice stays where it is, even when it scrolls out of view.
void ScrollTo(HWND hwnd, TopicList& list, int top) {
    top = std::clamp(top, 0, TopLimit(hwnd, list));
    if (top == list.top) return;
    list.top = top;
    Repaint(hwnd);
}

// Chooses a row and brings it into view.
void Choose(HWND hwnd, TopicList& list, int row) {
    if (list.rows.empty()) return;
    // Key may ask for a row beyond either end: Up on row 0 asks for -1 and stays on 0.
    row = std::clamp(row, 0, static_cast<int>(list.rows.size()) - 1);
    int view = RowsInView(hwnd, list);
    int top = list.top;
    if (row < top) top = row;
    // Scrolls just far enough: with 6 rows in view from row 0, choosing row 9 makes the top 4, so
    // rows 4 to 9 show.
    if (row >= top + view) top = row - view + 1;
    list.chosen = row;
    list.top = std::clamp(top, 0, TopLimit(hwnd, list));
    Repaint(hwnd);
}

void Paint(HWND hwnd, TopicList& list) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    IRect client = ClientOf(hwnd);
    user::FrameSysColor(hdc, user::ToRECT(client), COLOR_WINDOWFRAME);
    IRect area = RowsArea(hwnd, list);
    user::FillSysColor(hdc, user::ToRECT(area), COLOR_WINDOW);
    HGDIOBJ old = SelectObject(hdc, list.font ? list.font : GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    int height = RowHeight(hwnd, list);
    bool focused = GetFocus() == hwnd;
    for (int row = list.top; row < static_cast<int>(list.rows.size()); ++row) {
        IRect r{area.left, area.top + (row - list.top) * height, area.right, area.top + (row - list.top + 1) * height};
        if (r.top >= area.bottom) break;
        // The last row may fit only in part; cutting it here keeps its highlight off the frame.
        r.bottom = std::min(r.bottom, area.bottom);
        bool lit = row == list.chosen;
        if (lit) user::FillSysColor(hdc, user::ToRECT(r), COLOR_HIGHLIGHT);
        SetTextColor(hdc, GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text = user::ToRECT(IRect{r.left + 2, r.top, r.right - 1, r.bottom});
        const std::string& s = list.rows[static_cast<size_t>(row)];
        // DT_NOPREFIX draws an ampersand in a title as it stands instead of underlining the next
        // letter.
        DrawText(hdc, s.c_str(), static_cast<int>(s.size()), &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (lit && focused) user::DrawFocusDots(hdc, user::ToRECT(r));
    }
    SelectObject(hdc, old);
    if (NeedsScrollBar(hwnd, list)) PaintScrollBar(hdc, ScrollBarOf(hwnd, list));
    EndPaint(hwnd, &ps);
}

void Key(HWND hwnd, TopicList& list, WPARAM vk) {
    // One row less than the view, so a row of the old page stays in sight: 6 in view give steps of
    // 5.
    int page = std::max(1, RowsInView(hwnd, list) - 1);
    switch (vk) {
    case VK_UP: Choose(hwnd, list, list.chosen - 1); break;
    case VK_DOWN: Choose(hwnd, list, list.chosen + 1); break;
    case VK_PRIOR: Choose(hwnd, list, list.chosen - page); break;
    case VK_NEXT: Choose(hwnd, list, list.chosen + page); break;
    case VK_HOME: Choose(hwnd, list, 0); break;
    case VK_END: Choose(hwnd, list, static_cast<int>(list.rows.size()) - 1); break;
    default: break;
    }
}

void Press(HWND hwnd, TopicList& list, IPoint p, bool twice) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    if (NeedsScrollBar(hwnd, list) && ScrollBarRect(hwnd).Contains(p)) {
        int view = RowsInView(hwnd, list);
        switch (ScrollBarHit(ScrollBarOf(hwnd, list), p)) {
        case SB_LINEUP: ScrollTo(hwnd, list, list.top - 1); break;
        case SB_LINEDOWN: ScrollTo(hwnd, list, list.top + 1); break;
        case SB_PAGEUP: ScrollTo(hwnd, list, list.top - view); break;
        case SB_PAGEDOWN: ScrollTo(hwnd, list, list.top + view); break;
        default: break;
        }
        return;
    }
    IRect area = RowsArea(hwnd, list);
    if (!area.Contains(p)) return;
    // With top 4, 13-pixel rows and the area starting at y 1, a press at y 30 is (30 - 1) / 13 = 2
    // rows down, which is row 6.
    int row = list.top + (p.y - area.top) / RowHeight(hwnd, list);
    if (row >= static_cast<int>(list.rows.size())) return;
    Choose(hwnd, list, row);
    // A double click goes to the row, as the dialog's default button does.
    if (twice) SendMessage(GetParent(hwnd), WM_COMMAND, IDOK, 0);
}

LRESULT CALLBACK TopicListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TopicList* list = ListOf(hwnd);
    switch (message) {
    // Breaks out to DefWindowProc for the answer, since a zero answer here would stop the window's
    // creation.
    case WM_NCCREATE: user::SetStateOf(hwnd, std::make_unique<TopicList>()); break;
    case WM_NCDESTROY: user::SetStateOf(hwnd, nullptr); break;
    // Without this the dialog would use the arrow keys to move the focus between its controls.
    // Enter is not asked for, so it still reaches the default button.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFONT:
        if (list) list->font = static_cast<HFONT>(wParam);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: Repaint(hwnd); return 0;
    case WM_PAINT:
        if (!list) break;
        Paint(hwnd, *list);
        return 0;
    case WM_KEYDOWN:
        if (list) Key(hwnd, *list, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (list) {
            POINT p = user::PointFromLParam(lParam);
            Press(hwnd, *list, {p.x, p.y}, message == WM_LBUTTONDBLCLK);
        }
        return 0;
    case WM_MOUSEWHEEL:
        // Multiplying before dividing keeps part notches: a delta of 60 gives 3 * 60 / 120 = 1 row
        // up.
        if (list) ScrollTo(hwnd, *list, list->top - 3 * static_cast<SHORT>(wParam) / WHEEL_DELTA);
        return 0;
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterTopicListClass() {
    WNDCLASS wc{};
    // Without CS_DBLCLKS the second press would arrive as another WM_LBUTTONDOWN, never as a
    // double click.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = TopicListProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kTopicListClass;
    user::RegisterSystemClass(wc);
}

void SetTopicListRows(HWND list, std::vector<std::string> rows, int chosen) {
    TopicList* state = ListOf(list);
    if (!state) return;
    state->rows = std::move(rows);
    state->top = 0;
    state->chosen = 0;
    Choose(list, *state, chosen);
}

int TopicListChoice(HWND list) {
    TopicList* state = ListOf(list);
    // An empty list also has chosen at 0, so the rows are checked to tell it from a choice of the
    // first row.
    return state && !state->rows.empty() ? state->chosen : -1;
}

int TopicListTop(HWND list) {
    TopicList* state = ListOf(list);
    return state ? state->top : -1;
}

}  // namespace win16::winhelp
