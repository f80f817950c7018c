/*
 * Stacks a topic's title and paragraphs into boxes and draws those in view. LayOutTopic measures
 * each text at the column width and DrawTopic shifts the stored boxes by the scroll position, so
 * scrolling needs no new layout. A layout points at the topic's strings, so the topic must stay in
 * place while the layout is used.
 */
#include "win16/winhelp/help_layout.h"

#include <algorithm>

namespace win16::winhelp {
namespace {

// Shared by measuring and drawing, so lines break at the same places in both. DT_NOPREFIX keeps an
// ampersand as a character.
constexpr UINT kBodyFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;

int MeasuredHeight(HDC hdc, const std::string& text, int width) {
    RECT r{0, 0, static_cast<SHORT>(width), 0};
    // DT_CALCRECT draws nothing; it extends the rectangle's bottom to fit the wrapped text.
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r, kBodyFormat | DT_CALCRECT);
    return r.bottom - r.top;
}

int LineHeight(HDC hdc) {
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    // At least 1, so that a line step always moves the text.
    return std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
}

}  // namespace

HelpLayout LayOutTopic(HDC hdc, const HelpTopic& topic, const HelpFonts& fonts, int width) {
    HelpLayout layout;
    width = std::max(width, 1);
    HGDIOBJ old = SelectObject(hdc, fonts.title);
    int titleLine = LineHeight(hdc);
    int y = 0;
    int h = MeasuredHeight(hdc, topic.title, width);
    layout.blocks.push_back({&topic.title, true, IRect::FromSize(0, y, width, h)});
    // With a title and title line of 16 the first paragraph starts at 16 + 8 = 24. Half a line
    // also follows the last paragraph and counts towards contentHeight.
    y += h + titleLine / 2;
    SelectObject(hdc, fonts.body);
    layout.lineHeight = LineHeight(hdc);
    for (const std::string& paragraph : topic.paragraphs) {
        h = MeasuredHeight(hdc, paragraph, width);
        layout.blocks.push_back({&paragraph, false, IRect::FromSize(0, y, width, h)});
        y += h + layout.lineHeight / 2;
    }
    SelectObject(hdc, old);
    layout.contentHeight = y;
    return layout;
}

void DrawTopic(HDC hdc, const HelpLayout& layout, const HelpFonts& fonts, const IRect& view, int scroll) {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ old = SelectObject(hdc, fonts.body);
    for (const TextBlock& block : layout.blocks) {
        IRect at = block.box.Offset(view.left, view.top - scroll);
        // Boxes that merely touch the edge of the view are skipped too, as they share no row with
        // it.
        if (at.bottom <= view.top || at.top >= view.bottom) continue;
        SelectObject(hdc, block.title ? fonts.title : fonts.body);
        RECT r{static_cast<SHORT>(at.left), static_cast<SHORT>(at.top), static_cast<SHORT>(at.right),
               static_cast<SHORT>(at.bottom)};
        DrawText(hdc, block.text->c_str(), static_cast<int>(block.text->size()), &r, kBodyFormat);
    }
    SelectObject(hdc, old);
}

int ClampScroll(const HelpLayout& layout, int viewHeight, int scroll) {
    // The inner max keeps the upper bound from falling below 0 when the text is shorter than the
    // view, which std::clamp does not allow.
    return std::clamp(scroll, 0, std::max(0, layout.contentHeight - viewHeight));
}

}  // namespace win16::winhelp
