/*
 * Turns a list of menu items into row rectangles and paints them. LayOutMenu measures first, then
 * stacks the rows; MenuRowAt and PaintMenu work from that result, where row i belongs to item i.
 * Measuring and painting must use the same font and prefix handling, or the text would not fit its
 * columns.
 */
#include "win16/user/menus/menu_layout.h"

#include <algorithm>
#include <string>

#include "win16/user/look/painter.h"
#include "win16/user/window_geometry.h"

namespace win16::user {
namespace {

constexpr int kCheckColumn = 16;      // room left of the label, where a check mark would go
constexpr int kRightMargin = 16;
constexpr int kAcceleratorGap = 24;   // at least this between the longest label and its accelerator
constexpr int kSeparatorHeight = 8;
constexpr int kRowPadding = 2;

// DT_CALCRECT makes DrawText size the rectangle without drawing. The format decides whether an
// ampersand counts: labels are measured with prefixes handled, accelerators with DT_NOPREFIX, as
// PaintMenu draws them.
int TextWidth(HDC hdc, std::string_view text, UINT format) {
    if (text.empty()) return 0;
    RECT r{0, 0, 0, 0};
    DrawText(hdc, std::string(text).c_str(), static_cast<int>(text.size()), &r, format | DT_SINGLELINE | DT_CALCRECT);
    return r.right - r.left;
}


void DrawPart(HDC hdc, std::string_view text, IRect box, UINT format) {
    RECT r = ToRECT(box);
    DrawText(hdc, std::string(text).c_str(), static_cast<int>(text.size()), &r, format | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace

MenuLayout LayOutMenu(HDC hdc, const std::vector<MenuItem>& items) {
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    int rowHeight = tm.tmHeight + kRowPadding;
    int labels = 0;
    int accelerators = 0;
    for (const MenuItem& item : items) {
        if (item.IsSeparator()) continue;
        labels = std::max(labels, TextWidth(hdc, item.Label(), DT_LEFT));
        accelerators = std::max(accelerators, TextWidth(hdc, item.Accelerator(), DT_LEFT | DT_NOPREFIX));
    }
    SelectObject(hdc, old);
    MenuLayout layout;
    layout.labelLeft = kCheckColumn;
    // With labels 80 wide and accelerators 40, the accelerators start at 16 + 80 + 24 = 120 and
    // the width is 176. Without accelerators the gap goes too, and the width is 112.
    layout.acceleratorLeft = kCheckColumn + labels + (accelerators ? kAcceleratorGap : 0);
    int width = layout.acceleratorLeft + accelerators + kRightMargin;
    int y = 0;
    // Separators get a row as well, to keep indexes in step with the items. With 18-pixel rows, an
    // item, a separator and an item span 0 to 18, 18 to 26 and 26 to 44.
    for (const MenuItem& item : items) {
        int h = item.IsSeparator() ? kSeparatorHeight : rowHeight;
        layout.rows.push_back({0, y, width, y + h});
        y += h;
    }
    layout.client = {width, y};
    return layout;
}

// Can answer a separator or a greyed row; callers check Selectable themselves.
int MenuRowAt(const MenuLayout& layout, IPoint p) {
    for (size_t i = 0; i < layout.rows.size(); ++i) {
        if (layout.rows[i].Contains(p)) return static_cast<int>(i);
    }
    return -1;
}

void PaintMenu(HDC hdc, const std::vector<MenuItem>& items, const MenuLayout& layout, int highlighted) {
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    // The row is filled before its text, so the text must not paint a background of its own over
    // the highlight.
    SetBkMode(hdc, TRANSPARENT);
    for (size_t i = 0; i < items.size() && i < layout.rows.size(); ++i) {
        const MenuItem& item = items[i];
        IRect row = layout.rows[i];
        if (item.IsSeparator()) {
            FillSysColor(hdc, ToRECT(row), COLOR_MENU);
            // A separator at 18 to 26 gets its line at 22, one pixel high.
            int mid = (row.top + row.bottom) / 2;
            FillSysColor(hdc, ToRECT(IRect{row.left, mid, row.right, mid + 1}), COLOR_MENUTEXT);
            continue;
        }
        bool lit = static_cast<int>(i) == highlighted;
        FillSysColor(hdc, ToRECT(row), lit ? COLOR_HIGHLIGHT : COLOR_MENU);
        // Grey wins over the highlight colour, so an item that cannot be chosen looks so even when
        // lit.
        int text = !item.Selectable() ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
        SetTextColor(hdc, GetSysColor(text));
        DrawPart(hdc, item.Label(), {layout.labelLeft, row.top, layout.acceleratorLeft, row.bottom}, DT_LEFT);
        DrawPart(hdc, item.Accelerator(), {layout.acceleratorLeft, row.top, row.right, row.bottom}, DT_LEFT | DT_NOPREFIX);
    }
    SelectObject(hdc, old);
}

}  // namespace win16::user
