// A menu of items shown and tracked below a box on the screen, the way a
// window's menu bar opens one of its menus: the same popup and loop as the
// system menu's.
#pragma once

#include <vector>

#include "win16/geometry.h"
#include "win16/user/menus/menu.h"

namespace win16::user {

struct MenuChoice {
    UINT id = 0;        // the item chosen; 0 for none
    LPARAM lParam = 0;  // the pointer's place for a click, 0 from the keys
    int step = 0;       // -1 or +1: Left or Right closed it, for the bar's next menu
};

// Runs until an item is chosen or the menu closes; nothing is sent or posted
// to `owner`: the caller acts on the answer. Opened from the keyboard, the
// first item that can be chosen is lit. One menu at a time: nothing while
// another is open.
MenuChoice TrackMenuItems(HWND owner, std::vector<MenuItem> items, const IRect& box, bool byKeyboard);

}  // namespace win16::user
