// The popup window a menu is shown in while it is tracked: a window of the
// platform's own class, never active, drawn from the tracked menu's state.
#pragma once

#include <vector>

#include "win16/user/menus/menu_layout.h"

namespace win16::user {

struct TrackedMenu {
    HWND owner = 0;
    HWND popup = 0;
    std::vector<MenuItem> items;
    MenuLayout layout;
    int highlighted = -1;
    // One of a menu bar's menus: Left and Right close it to open the next.
    bool inBar = false;
    // Opened by a press on the system-menu box: where and when, so that a
    // second press there soon after is a double click.
    bool byPress = false;
    IRect box;
    POINT pressAt{0, 0};
    LONG pressTime = 0;
};

// Creates and shows the popup for `menu` with its top-left at `at` (moved to
// stay on the screen), records it in menu.popup and menu.layout; false when
// it cannot be made.
bool OpenPopup(TrackedMenu& menu, IPoint at, int aboveY);
void ClosePopup(TrackedMenu& menu);
// Lets go of the popup without a message to anyone.
void ForgetPopup(TrackedMenu& menu);
void Highlight(TrackedMenu& menu, int row);

}  // namespace win16::user
