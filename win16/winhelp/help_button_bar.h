// The help window's button bar below the menu bar: Contents, Search, Back
// and History, push buttons of the platform on a grey band, sized from the
// system font they are drawn in.
#pragma once

#include "windows.h"

namespace win16::winhelp {

enum HelpButton : WORD {
    kButtonContents = 0x2001,
    kButtonSearch,
    kButtonBack,
    kButtonHistory,
};

// Makes the buttons in `hwnd` with the band's top at `top`; answers the
// band's height, its line below included (0 when a button cannot be made).
int CreateButtonBar(HWND hwnd, int top);
// The band under the buttons, and its line.
void PaintButtonBand(HDC hdc, int top, int height, int width);

}  // namespace win16::winhelp
