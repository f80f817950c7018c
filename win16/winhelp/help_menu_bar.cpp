/*
 * Holds the table of menus, measures their titles into boxes, paints the bar and finds a menu by
 * point or by letter. LayOutMenuBar must come first, since painting and hit testing work from its
 * boxes. One index means the same menu in HelpMenus, in the layout and in `open`, so the boxes
 * must keep the order of the table.
 */
#include "win16/winhelp/help_menu_bar.h"

#include <algorithm>

#include "win16/kernel/charset_1252.h"
#include "win16/user/look/painter.h"
#include "win16/user/window_geometry.h"

namespace win16::winhelp {
namespace {

// The default for Item: an entry is grey unless it is given flags of its own, as Exit is.
constexpr UINT kGreyed = MF_STRING | MF_GRAYED;

user::MenuItem Item(UINT id, const char* text, UINT flags = kGreyed) { return {id, flags, text}; }
user::MenuItem Separator() { return {0, MF_SEPARATOR, ""}; }

int TextWidth(HDC hdc, const std::string& text) {
    RECT r{0, 0, 0, 0};
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
    return r.right - r.left;
}

}  // namespace

const std::vector<HelpMenu>& HelpMenus() {
    // Built on the first call and kept, so the reference and the indexes stay good while the
    // program runs.
    static const std::vector<HelpMenu> menus = {
        {"&File", {Item(kMenuOpen, "&Open..."), Item(kMenuPrintTopic, "&Print Topic"), Separator(),
                   Item(kMenuExit, "E&xit", MF_STRING)}},
        {"&Edit", {Item(kMenuCopy, "&Copy\tCtrl+Ins"), Item(kMenuAnnotate, "&Annotate...")}},
        {"Book&mark", {Item(kMenuDefineBookmark, "&Define...")}},
        {"&Help", {Item(kMenuHowToUse, "&How to Use Help"), Separator(), Item(kMenuAbout, "&About Help...")}},
    };
    return menus;
}

// Each title has the width of an average character on either side; the
// first starts that far from the left edge too.
MenuBarLayout LayOutMenuBar(HDC hdc) {
    MenuBarLayout layout;
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    // At least 1, so the titles keep some room even if the metrics stayed zero.
    int pad = std::max<int>(1, tm.tmAveCharWidth);
    // The border is taken off here because it is added back for the line below the row.
    int rowHeight = std::max<int>(GetSystemMetrics(SM_CYMENU) - GetSystemMetrics(SM_CYBORDER), tm.tmHeight + 2);
    // With an average character of 8 the first box starts at 4 and its text at 12; a title 30 wide
    // makes a box of 46, so the next starts at 50.
    int x = pad / 2;
    for (const HelpMenu& menu : HelpMenus()) {
        int width = TextWidth(hdc, menu.title) + 2 * pad;
        layout.titles.push_back({x, 0, x + width, rowHeight});
        x += width;
    }
    SelectObject(hdc, old);
    layout.height = rowHeight + GetSystemMetrics(SM_CYBORDER);
    return layout;
}

void PaintMenuBar(HDC hdc, const MenuBarLayout& layout, int width, int open) {
    int line = GetSystemMetrics(SM_CYBORDER);
    user::FillSysColor(hdc, user::ToRECT(IRect{0, 0, width, layout.height - line}), COLOR_MENU);
    user::FillSysColor(hdc, user::ToRECT(IRect{0, layout.height - line, width, layout.height}), COLOR_WINDOWFRAME);
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    // Keeps the text from painting its own background over the menu or highlight colour.
    SetBkMode(hdc, TRANSPARENT);
    const std::vector<HelpMenu>& menus = HelpMenus();
    for (size_t i = 0; i < layout.titles.size(); ++i) {
        // An `open` of -1 equals no index, so nothing is lit.
        bool lit = static_cast<int>(i) == open;
        RECT r = user::ToRECT(layout.titles[i]);
        if (lit) user::FillSysColor(hdc, r, COLOR_HIGHLIGHT);
        SetTextColor(hdc, GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        const std::string& title = menus[i].title;
        DrawText(hdc, title.c_str(), static_cast<int>(title.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(hdc, old);
}

int MenuBarHit(const MenuBarLayout& layout, IPoint p) {
    for (size_t i = 0; i < layout.titles.size(); ++i) {
        if (layout.titles[i].Contains(p)) return static_cast<int>(i);
    }
    return -1;
}

int MenuForLetter(char letter) {
    // The cast to uint8_t comes first so that accented letters, negative where char is signed,
    // reach the table as 128 to 255.
    auto upper = static_cast<char>(kernel::ToUpper1252(static_cast<uint8_t>(letter)));
    const std::vector<HelpMenu>& menus = HelpMenus();
    for (size_t i = 0; i < menus.size(); ++i) {
        // Wrapped as a menu item so that the "&" is read by the same Mnemonic as in the menus.
        user::MenuItem title{0, MF_STRING, menus[i].title};
        // A zero letter is ruled out here and opens nothing.
        if (upper != 0 && title.Mnemonic() == upper) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace win16::winhelp
