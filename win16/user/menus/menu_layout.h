// How a popup menu's items are placed and drawn: one row each, the label
// on the left with its underlined letter, the accelerator on the right,
// separators as a thin line.
#pragma once

#include <vector>

#include "win16/geometry.h"
#include "win16/user/menus/menu.h"

namespace win16::user {

struct MenuLayout {
    std::vector<IRect> rows;   // client coordinates of the popup, one per item
    ISize client;              // the popup's client size
    int labelLeft = 0;
    int acceleratorLeft = 0;
};

// Measures the items in the system font on `hdc`.
MenuLayout LayOutMenu(HDC hdc, const std::vector<MenuItem>& items);

// The row under a client point, or -1.
int MenuRowAt(const MenuLayout& layout, IPoint p);

void PaintMenu(HDC hdc, const std::vector<MenuItem>& items, const MenuLayout& layout, int highlighted);

}  // namespace win16::user
