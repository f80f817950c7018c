// Mnemonics: the letter after "&" in a control's text ("&&" is a literal
// "&"), matched without regard to case.
#pragma once

#include <string_view>

#include "windows.h"

namespace win16::user::dialogs {

// The mnemonic of a text, 0 for none.
char MnemonicOf(std::string_view text);

// Acts on the first control after the focus whose mnemonic is `key`: a
// button is clicked, a label moves the focus to the tab stop after it.
// False when no control has that mnemonic.
bool ActOnMnemonic(HWND dlg, char key);

}  // namespace win16::user::dialogs
