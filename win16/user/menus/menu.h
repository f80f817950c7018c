// Menus as USER keeps them: a list of items behind a handle of the one
// handle space. The system menu of a window is the platform's default until
// the window asks for a copy of its own (GetSystemMenu FALSE).
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "windows.h"

namespace win16::user {

struct Window;

struct MenuItem {
    UINT id = 0;
    UINT flags = MF_STRING;   // MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED
    std::string text;         // "&Close\tAlt+F4": label, tab, accelerator

    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    // Greyed or disabled items are shown but cannot be chosen.
    bool Selectable() const { return !IsSeparator() && !(flags & (MF_GRAYED | MF_DISABLED)); }
    std::string_view Label() const;
    std::string_view Accelerator() const;
    // The underlined letter, upper-cased; 0 for none.
    char Mnemonic() const;
};

struct Menu {
    HMENU handle = 0;
    std::vector<MenuItem> items;
};

struct TrackedMenu;

struct MenuTable {
    std::unordered_map<HMENU, Menu> menus;
    std::unordered_map<HWND, HMENU> systemMenus;   // windows with a copy of their own
    bool tracking = false;           // a system menu's loop runs: one at a time
    TrackedMenu* shown = nullptr;    // what the open popup draws
};

Menu* FindMenu(HMENU hmenu);
// A new menu with these items; 0 when no handle is left.
HMENU MakeMenu(std::vector<MenuItem> items);
void FreeMenu(HMENU hmenu);

// The items of the platform's default system menu.
// A window that sizes or has a caption box gets Restore, Size, Minimize and
// Maximize too, each greyed when it cannot be done now.
std::vector<MenuItem> DefaultSystemMenuItems(const Window& w);
// The window's own copy, or nothing while it shows the default.
HMENU OwnSystemMenu(HWND hwnd);
// What the window's system menu shows now.
std::vector<MenuItem> SystemMenuItems(HWND hwnd);
// The window goes: so does its copy.
void ForgetSystemMenu(HWND hwnd);

// The index of the item named by `item` (a command id with MF_BYCOMMAND, a
// position with MF_BYPOSITION).
std::optional<size_t> FindMenuItem(const Menu& menu, UINT item, UINT flags);

}  // namespace win16::user
