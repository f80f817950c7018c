// How each BS_ type of button looks, chosen from a table by the type.
#include <array>
#include <string>

#include "win16/user/controls/button.h"
#include "win16/user/look/painter.h"
#include "win16/user/painting.h"

namespace win16::user {
namespace {

// Between a check box's square and its caption.
constexpr int kCheckTextGap = 4;
// Where a group box's caption starts, and the space kept clear around it.
constexpr int kGroupTextIndent = 8;
constexpr int kGroupTextPad = 2;

// All that one painting needs, gathered once by PaintButton so that the painters work from a
// single reading of the button.
struct ButtonPaint {
    HWND hwnd;
    HDC hdc;
    RECT client;
    WORD state;
    bool enabled;
    std::string text;
};

// DT_CALCRECT draws nothing; it sizes the rectangle to the text and leaves its top left corner
// where `within` has it.
RECT TextBounds(const ButtonPaint& b, const RECT& within, UINT format) {
    RECT r = within;
    DrawText(b.hdc, b.text.c_str(), static_cast<int>(b.text.size()), &r, format | DT_CALCRECT);
    return r;
}

// The focus rectangle goes one pixel around the caption, inside `limit`.
void DrawFocusAround(const ButtonPaint& b, RECT text, const RECT& limit) {
    InflateRect(&text, 1, 1);
    RECT clipped;
    if (IntersectRect(&clipped, &text, &limit)) DrawFocusDots(b.hdc, clipped);
}

// Half the difference of the edge sums is the distance between the centres: an inner 0 to 40 in an
// outer 0 to 100 moves by (100 - 40) / 2 = 30, to 30 to 70.
RECT Centred(RECT inner, const RECT& outer) {
    int dx = (outer.left + outer.right - inner.left - inner.right) / 2;
    int dy = (outer.top + outer.bottom - inner.top - inner.bottom) / 2;
    OffsetRect(&inner, dx, dy);
    return inner;
}

void PaintPushButton(const ButtonPaint& b) {
    // ControlBrush also sets the text colour of the DC, so it must run before the colour is chosen
    // below, or the grey of a disabled button would be lost.
    FillWithBrush(b.hdc, b.client, ControlBrush(b.hwnd, b.hdc, CTLCOLOR_BTN));
    PushButtonLook look{ButtonType(b.hwnd) == BS_DEFPUSHBUTTON, (b.state & kButtonPushed) != 0};
    RECT face = DrawPushButtonFrame(b.hdc, b.client, look);
    // The colour is set in both cases, so a push button does not keep a text colour its parent
    // chose; a check box keeps it while enabled.
    SetTextColor(b.hdc, GetSysColor(b.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    RECT text = Centred(TextBounds(b, face, DT_SINGLELINE), face);
    DrawText(b.hdc, b.text.c_str(), static_cast<int>(b.text.size()), &text, DT_SINGLELINE);
    if (b.state & kButtonFocused) {
        RECT limit = face;
        // For a pressed button the clipping limit is moved by -kPressedShift both ways from the
        // face in which the text was centred.
        if (look.pressed) OffsetRect(&limit, -kPressedShift, -kPressedShift);
        DrawFocusAround(b, text, limit);
    }
}

void PaintCheckBox(const ButtonPaint& b) {
    FillWithBrush(b.hdc, b.client, ControlBrush(b.hwnd, b.hdc, CTLCOLOR_BTN));
    bool leftText = (GetWindowLong(b.hwnd, GWL_STYLE) & BS_LEFTTEXT) != 0;
    int top = (b.client.top + b.client.bottom - kCheckBoxSize) / 2;
    int boxLeft = leftText ? b.client.right - kCheckBoxSize : b.client.left;
    RECT box{SHORT(boxLeft), SHORT(top), SHORT(boxLeft + kCheckBoxSize), SHORT(top + kCheckBoxSize)};
    DrawCheckBoxSquare(b.hdc, box, (b.state & kButtonCheckMask) != 0, (b.state & kButtonPushed) != 0);
    RECT area = b.client;
    if (leftText) {
        area.right = SHORT(box.left - kCheckTextGap);
    } else {
        area.left = SHORT(box.right + kCheckTextGap);
    }
    if (!b.enabled) SetTextColor(b.hdc, GetSysColor(COLOR_GRAYTEXT));
    RECT text = TextBounds(b, area, DT_SINGLELINE);
    // Only the height is centred; the text keeps the left edge of its area. A text 13 high in an
    // area 21 high moves down by 4.
    OffsetRect(&text, 0, (area.top + area.bottom - text.top - text.bottom) / 2);
    DrawText(b.hdc, b.text.c_str(), static_cast<int>(b.text.size()), &text, DT_SINGLELINE);
    // The limit is the whole client area, so the dots may reach one pixel into the gap beside the
    // square.
    if (b.state & kButtonFocused) DrawFocusAround(b, text, b.client);
}

void PaintGroupBox(const ButtonPaint& b) {
    // The brush is kept because it is used twice, for the background and for the break in the
    // frame.
    HBRUSH brush = ControlBrush(b.hwnd, b.hdc, CTLCOLOR_BTN);
    FillWithBrush(b.hdc, b.client, brush);
    RECT line = b.client;
    line.left = SHORT(line.left + kGroupTextIndent);
    RECT text = TextBounds(b, line, DT_SINGLELINE);
    // The frame's top line runs through the middle of the caption.
    RECT frame = b.client;
    frame.top = SHORT(b.client.top + (text.bottom - text.top) / 2);
    DrawGroupFrame(b.hdc, frame);
    if (b.text.empty()) return;
    RECT clear = text;
    InflateRect(&clear, kGroupTextPad, 0);
    // The order matters: the frame is drawn, then broken here, then the caption goes into the
    // break. With an indent of 8 and a pad of 2 the break starts 6 pixels from the left edge.
    FillWithBrush(b.hdc, clear, brush);
    if (!b.enabled) SetTextColor(b.hdc, GetSysColor(COLOR_GRAYTEXT));
    DrawText(b.hdc, b.text.c_str(), static_cast<int>(b.text.size()), &text, DT_SINGLELINE);
}

using ButtonPainter = void (*)(const ButtonPaint&);

// Radio buttons are drawn as check boxes; the module uses none.
constexpr std::array<ButtonPainter, 16> kPainters = {
    PaintPushButton,   // BS_PUSHBUTTON
    PaintPushButton,   // BS_DEFPUSHBUTTON
    PaintCheckBox,     // BS_CHECKBOX
    PaintCheckBox,     // BS_AUTOCHECKBOX
    PaintCheckBox,     // BS_RADIOBUTTON
    PaintCheckBox,     // BS_3STATE
    PaintCheckBox,     // BS_AUTO3STATE
    PaintGroupBox,     // BS_GROUPBOX
    PaintPushButton,   // BS_USERBUTTON
    PaintCheckBox,     // BS_AUTORADIOBUTTON
    PaintPushButton, PaintPushButton, PaintPushButton, PaintPushButton, PaintPushButton, PaintPushButton,
};

}  // namespace

void PaintButton(HWND button, HDC hdc) {
    // The text is copied, not viewed, because the painters ask the parent for colours and its
    // handler could change the text meanwhile.
    ButtonPaint b{button, hdc, {}, GetButtonState(button), IsWindowEnabled(button) != 0, std::string(ControlText(button))};
    GetClientRect(button, &b.client);
    // The font must be in place before a painter runs, since the painters measure the caption with
    // it.
    HFONT old = SelectControlFont(hdc, button);
    SetBkMode(hdc, TRANSPARENT);
    // The type is masked to 0 to 15 and the table has 16 entries, so the index stays inside it.
    kPainters[ButtonType(button)](b);
    if (old) SelectObject(hdc, old);
}

}  // namespace win16::user
