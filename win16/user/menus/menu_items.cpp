// Asking and changing the state of menu items.
#include "win16/user/menus/menu.h"

using namespace win16::user;

namespace {

constexpr UINT kEnableBits = MF_GRAYED | MF_DISABLED;
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP;

}  // namespace

extern "C" {

// The item's previous MF_GRAYED/MF_DISABLED bits, or -1 when there is no
// such item.
BOOL WINAPI EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable) {
    Menu* menu = FindMenu(hmenu);
    if (!menu) return -1;
    auto index = FindMenuItem(*menu, idEnableItem, uEnable);
    if (!index) return -1;
    MenuItem& item = menu->items[*index];
    UINT before = item.flags & kEnableBits;
    item.flags = (item.flags & ~kEnableBits) | (uEnable & kEnableBits);
    return static_cast<BOOL>(before);
}

UINT WINAPI GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags) {
    Menu* menu = FindMenu(hmenu);
    if (!menu) return static_cast<UINT>(-1);
    auto index = FindMenuItem(*menu, idItem, fuFlags);
    if (!index) return static_cast<UINT>(-1);
    return menu->items[*index].flags & kStateBits;
}

int WINAPI GetMenuItemCount(HMENU hmenu) {
    Menu* menu = FindMenu(hmenu);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

}  // extern "C"
