// Where a topic's title and paragraphs fall in the help window, and how far
// the text is scrolled.
#pragma once

#include <vector>

#include "win16/geometry.h"
#include "win16/winhelp/help_file.h"
#include "windows.h"

namespace win16::winhelp {

// One block of text: the title (first) or a paragraph, in content
// coordinates (0 at the top of the text, before scrolling).
struct TextBlock {
    const std::string* text = nullptr;
    bool title = false;
    IRect box;
};

struct HelpLayout {
    std::vector<TextBlock> blocks;
    int contentHeight = 0;
    int lineHeight = 1;
};

// The fonts the text is drawn in; the body font is made for each window.
struct HelpFonts {
    HFONT title = 0;
    HFONT body = 0;
};

// Lays the topic out for a text column `width` pixels wide, measuring with
// the fonts on `hdc`.
HelpLayout LayOutTopic(HDC hdc, const HelpTopic& topic, const HelpFonts& fonts, int width);

// Draws the blocks that meet `view` (client coordinates of the text area),
// with the text scrolled up by `scroll` pixels.
void DrawTopic(HDC hdc, const HelpLayout& layout, const HelpFonts& fonts, const IRect& view, int scroll);

// The scroll position kept within the text: 0 up to content less view.
int ClampScroll(const HelpLayout& layout, int viewHeight, int scroll);

}  // namespace win16::winhelp
