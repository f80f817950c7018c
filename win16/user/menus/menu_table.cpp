/*
 * Splits item text into its label, accelerator and mnemonic, and keeps the table of menus by
 * handle. The table lives in State() while the handles come from the core allocator, so MakeMenu
 * and FreeMenu update both.
 */
#include <algorithm>

#include "win16/core/handles.h"
#include "win16/kernel/charset_1252.h"
#include "win16/user/menus/menu.h"
#include "win16/user/user_state.h"

namespace win16::user {

// "&Close\tAlt+F4" gives "&Close"; without a tab, find returns npos and the whole text is the
// label. The view points into text and must not outlive it.
std::string_view MenuItem::Label() const {
    std::string_view all = text;
    return all.substr(0, all.find('\t'));
}

std::string_view MenuItem::Accelerator() const {
    std::string_view all = text;
    size_t tab = all.find('\t');
    return tab == std::string_view::npos ? std::string_view{} : all.substr(tab + 1);
}

char MenuItem::Mnemonic() const {
    std::string_view label = Label();
    // Stops before the last character, so a trailing '&' names no letter. "S&witch To..." gives
    // 'W'.
    for (size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&') continue;
        if (label[i + 1] == '&') {
            ++i;   // "&&" is a literal ampersand
            continue;
        }
        return static_cast<char>(kernel::ToUpper1252(static_cast<uint8_t>(label[i + 1])));
    }
    return 0;
}

Menu* FindMenu(HMENU hmenu) {
    auto& menus = State().menus.menus;
    auto it = menus.find(hmenu);
    return it == menus.end() ? nullptr : &it->second;
}

HMENU MakeMenu(std::vector<MenuItem> items) {
    auto hmenu = static_cast<HMENU>(core::AllocateHandle(core::HandleKind::Menu));
    if (!hmenu) return 0;
    State().menus.menus[hmenu] = Menu{hmenu, std::move(items)};
    return hmenu;
}

void FreeMenu(HMENU hmenu) {
    if (State().menus.menus.erase(hmenu)) core::FreeHandle(hmenu);
}

std::optional<size_t> FindMenuItem(const Menu& menu, UINT item, UINT flags) {
    // A position counts separators and may land on one; the search by id skips them and takes the
    // first match.
    if (flags & MF_BYPOSITION) {
        if (item < menu.items.size()) return item;
        return std::nullopt;
    }
    auto it = std::find_if(menu.items.begin(), menu.items.end(),
                           [item](const MenuItem& m) { return !m.IsSeparator() && m.id == item; });
    if (it == menu.items.end()) return std::nullopt;
    return static_cast<size_t>(it - menu.items.begin());
}

}  // namespace win16::user
