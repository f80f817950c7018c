// The system menu and GetSystemMenu: a window shows the platform's default
// until it asks for a copy it can change; asking to revert drops the copy.
#include "win16/user/menus/menu.h"
#include "win16/user/user_state.h"

namespace win16::user {

std::vector<MenuItem> DefaultSystemMenuItems() {
    return {
        {SC_MOVE, MF_STRING, "&Move"},
        {SC_CLOSE, MF_STRING, "&Close\tAlt+F4"},
        {0, MF_SEPARATOR, ""},
        {SC_TASKLIST, MF_STRING, "S&witch To...\tCtrl+Esc"},
    };
}

HMENU OwnSystemMenu(HWND hwnd) {
    auto& own = State().menus.systemMenus;
    auto it = own.find(hwnd);
    return it == own.end() ? 0 : it->second;
}

std::vector<MenuItem> SystemMenuItems(HWND hwnd) {
    Menu* menu = FindMenu(OwnSystemMenu(hwnd));
    return menu ? menu->items : DefaultSystemMenuItems();
}

void ForgetSystemMenu(HWND hwnd) {
    auto& own = State().menus.systemMenus;
    auto it = own.find(hwnd);
    if (it == own.end()) return;
    FreeMenu(it->second);
    own.erase(it);
}

}  // namespace win16::user

using namespace win16::user;

extern "C" HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL fRevert) {
    Window* w = LiveWindow(hwnd);
    if (!w || !(w->style & WS_SYSMENU)) return 0;
    if (fRevert) {
        ForgetSystemMenu(hwnd);
        return 0;
    }
    if (HMENU own = OwnSystemMenu(hwnd)) return own;
    HMENU copy = MakeMenu(DefaultSystemMenuItems());
    if (copy) State().menus.systemMenus[hwnd] = copy;
    return copy;
}
