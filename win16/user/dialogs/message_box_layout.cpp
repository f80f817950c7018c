/*
 * Turns a text, caption and MB_ style into a dialog template. The text, caption and button size
 * are measured first, the layout is then worked out in pixels, and positions become dialog units
 * as the items are added. The button table and default index also serve the running message box,
 * so the button drawn as default and the one given the focus agree.
 */
#include "win16/user/dialogs/message_box_layout.h"

#include <algorithm>

#include "win16/user/dialogs/dialog_create.h"
#include "win16/user/dialogs/dialog_units.h"

namespace win16::user::dialogs {
namespace {

// Pixels.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kIconGap = 16;
constexpr int kButtonGap = 12;
constexpr int kCaptionSlack = 48;   // room for the system menu box beside the title

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// No DS_SETFONT: text and buttons are in the system font.
constexpr DWORD kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Pixels to dialog units, rounded up so that converting back loses nothing.
SHORT UnitsX(int px) { return static_cast<SHORT>((px * 4 + kBaseUnitX - 1) / kBaseUnitX); }
// With 13 pixels to 8 units, 12 px gives (96 + 12) / 13 = 8 units, which convert back to 13 px: a
// pixel may be gained.
SHORT UnitsY(int px) { return static_cast<SHORT>((px * 8 + kBaseUnitY - 1) / kBaseUnitY); }

// In pixels; stays all zero when no screen DC can be had, and the layout goes on with that.
struct Measured {
    int width = 0;
    int height = 0;
    int captionWidth = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
};

// The text laid out as the static will draw it, the caption's width, and
// the buttons' size, all in the system font: eight average letters by one
// and a half cells, room for "Cancel" and "&Retry" with a margin.
Measured MeasureText(const DialogTemplate& t, const std::string& text, int maxWidth) {
    Measured m;
    HDC hdc = GetDC(0);
    if (!hdc) return m;
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    RECT r{0, 0, static_cast<SHORT>(maxWidth), 0};
    // DT_NOPREFIX matches the static's SS_NOPREFIX, so an "&" in the text is measured as a
    // character.
    DrawText(hdc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    m.width = r.right - r.left;
    m.height = r.bottom - r.top;
    m.captionWidth = LOWORD(GetTextExtent(hdc, t.caption.c_str(), static_cast<int>(t.caption.size())));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    m.buttonWidth = 8 * tm.tmAveCharWidth;
    m.buttonHeight = tm.tmHeight * 3 / 2;
    // The old font goes back before the DC is released.
    SelectObject(hdc, old);
    ReleaseDC(0, hdc);
    return m;
}

// Position and size are in dialog units, so callers convert from pixels first.
DialogItem Item(const char* cls, WORD id, DWORD style, const char* text, SHORT x, SHORT y, SHORT cx, SHORT cy) {
    DialogItem item;
    item.windowClass.name = cls;
    item.id = id;
    item.style = style;
    item.text.name = text;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

}  // namespace

// The order matters: it is the order on screen and the one DefaultButtonIndex counts in.
std::vector<MessageButton> MessageButtons(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OK: return {{IDOK, "OK"}};
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {};
    }
}

LPCSTR MessageIcon(UINT style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

// The index sits in bits 8 to 11 and is held to the last button: 0x0200 with two buttons gives
// min(2, 1) = 1. The zero case keeps the unsigned buttons - 1 from wrapping.
size_t DefaultButtonIndex(UINT style, size_t buttons) {
    size_t index = (style & 0x0F00) >> 8;
    return buttons == 0 ? 0 : std::min(index, buttons - 1);
}

DialogTemplate MessageBoxTemplate(const std::string& text, const std::string& caption, UINT style) {
    DialogTemplate t;
    t.style = kFrame;
    t.exStyle = (style & MB_SYSTEMMODAL) ? WS_EX_TOPMOST : 0;
    t.caption = caption;

    bool icon = MessageIcon(style) != nullptr;
    int textLeft = kMargin + (icon ? kIconSize + kIconGap : 0);
    int maxTextWidth = std::max(kIconSize, GetSystemMetrics(SM_CXSCREEN) / 2);
    Measured m = MeasureText(t, text, maxTextWidth);
    // Keeps the static at least one pixel high when nothing was measured.
    int textHeight = std::max(m.height, 1);
    // A short text sits level with the middle of the icon.
    int textTop = kMargin + (icon && textHeight < kIconSize ? (kIconSize - textHeight) / 2 : 0);
    // With an icon and a 16 px text, the text runs from 20 to 36 but the icon ends at 44, so the
    // buttons are placed below 44.
    int contentBottom = std::max(textTop + textHeight, icon ? kMargin + kIconSize : 0);

    std::vector<MessageButton> buttons = MessageButtons(style);
    const SHORT buttonUnitsX = UnitsX(m.buttonWidth);
    const SHORT buttonUnitsY = UnitsY(m.buttonHeight);
    // The row is summed from the width after rounding to units: 56 px becomes 38 units, which are
    // 57 px, and three such buttons take 3 * 57 + 2 * 12 = 195.
    const int buttonWidth = UnitsToPixelsX(buttonUnitsX);
    int rowWidth = static_cast<int>(buttons.size()) * buttonWidth +
                   static_cast<int>(buttons.size() > 0 ? buttons.size() - 1 : 0) * kButtonGap;
    int clientWidth = std::max({textLeft + m.width + kMargin, rowWidth + 2 * kMargin, m.captionWidth + kCaptionSlack});
    int buttonTop = contentBottom + kMargin;
    int clientHeight = buttonTop + UnitsToPixelsY(buttonUnitsY) + kMargin;
    t.cx = UnitsX(clientWidth);
    t.cy = UnitsY(clientHeight);

    if (icon) {
        t.items.push_back(Item("STATIC", kMessageIconId, kChild | SS_ICON, "", UnitsX(kMargin), UnitsY(kMargin), 0, 0));
    }
    t.items.push_back(Item("STATIC", kMessageTextId, kChild | WS_GROUP | SS_LEFT | SS_NOPREFIX, text.c_str(),
                           UnitsX(textLeft), UnitsY(textTop), UnitsX(m.width), UnitsY(textHeight)));
    // Centred in the converted-back width, since rounding may have widened the client area.
    int x = (UnitsToPixelsX(t.cx) - rowWidth) / 2;
    size_t def = DefaultButtonIndex(style, buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        DWORD kind = i == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        // Only the first button opens a group, so the arrow keys move within the row.
        DWORD group = i == 0 ? WS_GROUP : 0;
        t.items.push_back(Item("BUTTON", buttons[i].id, kChild | WS_TABSTOP | group | kind, buttons[i].text,
                               UnitsX(x), UnitsY(buttonTop), buttonUnitsX, buttonUnitsY));
        // Advances in pixels and converts each position afresh, so rounding does not build up
        // along the row.
        x += buttonWidth + kButtonGap;
    }
    return t;
}

}  // namespace win16::user::dialogs
