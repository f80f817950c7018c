// Metrics and colours of a 640 × 480 VGA desktop of the platform we replace,
// with the screen size taken from the backend.
#include "win16/user/system_metrics.h"

#include <array>

#include "win16/core/core.h"
#include "win16/pen/pen.h"
#include "windows.h"

namespace {

int ScreenWidth() { return win16::core::CurrentBackend().ScreenSize().width; }
int ScreenHeight() { return win16::core::CurrentBackend().ScreenSize().height; }

// The default colour scheme.
constexpr std::array<COLORREF, 21> kSysColors = {
    RGB(192, 192, 192),   // COLOR_SCROLLBAR
    RGB(192, 192, 192),   // COLOR_BACKGROUND
    RGB(0, 0, 128),       // COLOR_ACTIVECAPTION
    RGB(255, 255, 255),   // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),   // COLOR_MENU
    RGB(255, 255, 255),   // COLOR_WINDOW
    RGB(0, 0, 0),         // COLOR_WINDOWFRAME
    RGB(0, 0, 0),         // COLOR_MENUTEXT
    RGB(0, 0, 0),         // COLOR_WINDOWTEXT
    RGB(255, 255, 255),   // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),   // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),   // COLOR_INACTIVEBORDER
    RGB(255, 255, 255),   // COLOR_APPWORKSPACE
    RGB(0, 0, 128),       // COLOR_HIGHLIGHT
    RGB(255, 255, 255),   // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),   // COLOR_BTNFACE
    RGB(128, 128, 128),   // COLOR_BTNSHADOW
    RGB(128, 128, 128),   // COLOR_GRAYTEXT
    RGB(0, 0, 0),         // COLOR_BTNTEXT
    RGB(0, 0, 0),         // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),   // COLOR_BTNHIGHLIGHT
};

}  // namespace

extern "C" {

int WINAPI GetSystemMetrics(int nIndex) {
    switch (nIndex) {
    case SM_CXSCREEN: return ScreenWidth();
    case SM_CYSCREEN: return ScreenHeight();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXFULLSCREEN: return ScreenWidth();
    case SM_CYFULLSCREEN: return ScreenHeight() - 19;
    case SM_MOUSEPRESENT: return 1;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    // The smallest a thick frame sizes to: room for the caption's boxes.
    case SM_CXMINTRACK: return 100;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return win16::user::kDoubleClickDistance;
    case SM_PENWINDOWS: return win16::pen::ModuleHandle();
    default: return 0;
    }
}

DWORD WINAPI GetSysColor(int nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int>(kSysColors.size())) return 0;
    return kSysColors[static_cast<size_t>(nIndex)];
}

}  // extern "C"
