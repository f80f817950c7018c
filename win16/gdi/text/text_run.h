// A line of Windows-1252 text in one font: how wide it is, and its picture.
#pragma once

#include <string_view>
#include <vector>

#include "win16/gdi/text/ink_mask.h"
#include "win16/gdi/text/realised_font.h"

namespace win16::gdi::text {

struct RunStyle {
    // The width of a tab: 0 draws tabs as the face's own character.
    int tabWidth = 0;
    // Indexes of characters to underline (mnemonics).
    std::vector<int> underlined;
};

// The device width of `text` (tabs expanded when the style says so), as the
// pen advances.
int RunWidth(RealisedFont& font, std::string_view text, const RunStyle& style = {});

// The ink of `text` with its cell's top left at `origin` (surface
// coordinates), with the font's own underline and strike-out and the
// style's underlined characters.
InkMask RunMask(RealisedFont& font, std::string_view text, IPoint origin, const RunStyle& style = {});

}  // namespace win16::gdi::text
