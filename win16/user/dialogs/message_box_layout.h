// A message box as a dialog template built in memory: the icon, the text
// sized to itself, and a centred row of buttons.
#pragma once

#include <string>
#include <vector>

#include "win16/user/dialogs/dialog_template.h"
#include "windows.h"

namespace win16::user::dialogs {

inline constexpr WORD kMessageIconId = 0xFFF0;
inline constexpr WORD kMessageTextId = 0xFFFF;

struct MessageButton {
    WORD id;
    const char* text;
};

// The buttons of an MB_ type, left to right; empty for an unknown type.
std::vector<MessageButton> MessageButtons(UINT style);
// The stock icon of the MB_ICON bits, or null for none.
LPCSTR MessageIcon(UINT style);
// Which button is the default (MB_DEFBUTTON1..3), within the row.
size_t DefaultButtonIndex(UINT style, size_t buttons);

// The template of a message box with this text, caption and style.
DialogTemplate MessageBoxTemplate(const std::string& text, const std::string& caption, UINT style);

}  // namespace win16::user::dialogs
