// The help window's menu bar, drawn across the top of its client area in
// the system font: File, Edit, Bookmark and Help, each opening its menu in
// the platform's menu popup.
#pragma once

#include <string>
#include <vector>

#include "win16/geometry.h"
#include "win16/user/menus/menu.h"
#include "windows.h"

namespace win16::winhelp {

// Commands of the menus; only Exit can be chosen. There is no clipboard on
// the platform to copy to, no bookmarks, and no help on help.
enum HelpMenuCommand : UINT {
    kMenuOpen = 0x1001,
    kMenuPrintTopic,
    kMenuExit,
    kMenuCopy,
    kMenuAnnotate,
    kMenuDefineBookmark,
    kMenuHowToUse,
    kMenuAbout,
};

struct HelpMenu {
    std::string title;   // with "&" before the letter that opens it with Alt
    std::vector<user::MenuItem> items;
};

const std::vector<HelpMenu>& HelpMenus();

struct MenuBarLayout {
    std::vector<IRect> titles;   // client coordinates, one per menu
    int height = 0;              // the bar, its line below included
};

// Measures the titles in the system font on `hdc`.
MenuBarLayout LayOutMenuBar(HDC hdc);
// The bar across `width` pixels, the menu `open` (or -1) lit.
void PaintMenuBar(HDC hdc, const MenuBarLayout& layout, int width, int open);
// The menu whose title is at `p`, or -1.
int MenuBarHit(const MenuBarLayout& layout, IPoint p);
// The menu that `letter` (any case) opens, or -1.
int MenuForLetter(char letter);

}  // namespace win16::winhelp
