// The system menu and GetSystemMenu: a window shows the platform's default
// until it asks for a copy it can change; asking to revert drops the copy.
#include "win16/user/menus/menu.h"
#include "win16/user/user_state.h"

namespace win16::user {

namespace {

UINT Able(bool can) { return can ? MF_STRING : MF_STRING | MF_GRAYED; }

}  // namespace

// The items follow from the window's styles as they are at the call, so the list must be built
// anew after a style change.
std::vector<MenuItem> DefaultSystemMenuItems(const Window& w) {
    const MenuItem close{SC_CLOSE, MF_STRING, "&Close\tAlt+F4"};
    const MenuItem switchTo{SC_TASKLIST, MF_STRING, "S&witch To...\tCtrl+Esc"};
    const MenuItem separator{0, MF_SEPARATOR, ""};
    bool sizes = (w.style & WS_THICKFRAME) != 0;
    bool minimises = (w.style & WS_MINIMIZEBOX) != 0;
    bool maximises = (w.style & WS_MAXIMIZEBOX) != 0;
    // Without any of the three styles the short menu is used, and its Move is not greyed,
    // maximised or not.
    if (!sizes && !minimises && !maximises) return {{SC_MOVE, MF_STRING, "&Move"}, close, separator, switchTo};
    bool zoomed = (w.style & WS_MAXIMIZE) != 0;
    // With all three styles set, a maximised window can choose Restore and Minimize while Move,
    // Size and Maximize are grey; otherwise only Restore is grey.
    return {
        {SC_RESTORE, Able(zoomed), "&Restore"},
        {SC_MOVE, Able(!zoomed), "&Move"},
        {SC_SIZE, Able(sizes && !zoomed), "&Size"},
        {SC_MINIMIZE, Able(minimises), "Mi&nimize"},
        {SC_MAXIMIZE, Able(maximises && !zoomed), "Ma&ximize"},
        separator,
        close,
        separator,
        switchTo,
    };
}

HMENU OwnSystemMenu(HWND hwnd) {
    auto& own = State().menus.systemMenus;
    auto it = own.find(hwnd);
    return it == own.end() ? 0 : it->second;
}

// The window's own copy wins; without one the default is built from the live window, and a dead
// window gives an empty list.
std::vector<MenuItem> SystemMenuItems(HWND hwnd) {
    Menu* menu = FindMenu(OwnSystemMenu(hwnd));
    if (menu) return menu->items;
    Window* w = LiveWindow(hwnd);
    return w ? DefaultSystemMenuItems(*w) : std::vector<MenuItem>{};
}

void ForgetSystemMenu(HWND hwnd) {
    auto& own = State().menus.systemMenus;
    auto it = own.find(hwnd);
    if (it == own.end()) return;
    // Freed first, because the handle is read from the entry that the next line erases.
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
    HMENU copy = MakeMenu(DefaultSystemMenuItems(*w));
    // Only a copy that was made is recorded, so after a failure the next call tries again.
    if (copy) State().menus.systemMenus[hwnd] = copy;
    return copy;
}
