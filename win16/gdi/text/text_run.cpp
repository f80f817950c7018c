/*
 * Measures a run of 8-bit text or turns it into an ink mask, with one shared pass over the
 * characters. That pass keeps the pen position relative to the run and hands each glyph to a
 * callback, so measuring and drawing advance alike. The mask takes two passes, one to find the
 * bounds and one to set pixels, and the underline, strike-out and mnemonic lines are added
 * afterwards.
 */
#include "win16/gdi/text/text_run.h"

#include <algorithm>

namespace win16::gdi::text {
namespace {

// Calls fn(index, penX, glyph) for each character, pen positions relative
// to the start of the run.
template <class Fn>
int Walk(RealisedFont& font, std::string_view text, const RunStyle& style, Fn&& fn) {
    int pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        auto ch = static_cast<uint8_t>(text[i]);
        if (ch == '\t' && style.tabWidth > 0) {
            // With a tab width of 40, a pen at 0 or 39 goes to 40 and a pen at 40 goes to 80. The
            // callback is not called for such a tab.
            pen = (pen / style.tabWidth + 1) * style.tabWidth;
            continue;
        }
        const Glyph& g = font.GlyphOf(ch);
        fn(static_cast<int>(i), pen, g);
        pen += g.advance;
    }
    return pen;
}

// The row under the baseline where underlines go, inside the cell.
int UnderlineRow(const FontMetrics& m) { return m.ascent + std::min(1, std::max(0, m.descent - 1)); }

}  // namespace

int RunWidth(RealisedFont& font, std::string_view text, const RunStyle& style) {
    return Walk(font, text, style, [](int, int, const Glyph&) {});
}

InkMask RunMask(RealisedFont& font, std::string_view text, IPoint origin, const RunStyle& style) {
    const FontMetrics& m = font.Metrics();
    // The cell, widened by whatever glyphs reach outside it.
    IRect bounds{0, 0, 0, m.Height()};
    int width = Walk(font, text, style, [&](int, int pen, const Glyph& g) {
        if (g.width > 0)
            bounds = bounds.Union({pen + g.left, g.top, pen + g.left + g.width, g.top + g.height});
    });
    // The cell joins only now because its width is known after the walk. It makes room for the
    // lines below even where no glyph has ink.
    bounds = bounds.Union({0, 0, width, m.Height()});
    if (bounds.Empty()) return {};
    InkMask mask(bounds.Offset(origin.x, origin.y));
    Walk(font, text, style, [&](int, int pen, const Glyph& g) {
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.bits[static_cast<size_t>(y) * g.width + x])
                    mask.Set(origin.x + pen + g.left + x, origin.y + g.top + y);
    });
    auto line = [&](int row, int from, int to) {
        for (int x = from; x < to; ++x) mask.Set(origin.x + x, origin.y + row);
    };
    if (m.underline) line(UnderlineRow(m), 0, width);
    // With ascent 13 and internal leading 3 this is row 13 - 10 / 3 = 10.
    if (m.strikeOut) line(m.ascent - (m.ascent - m.internalLeading) / 3, 0, width);
    if (!style.underlined.empty())
        Walk(font, text, style, [&](int i, int pen, const Glyph& g) {
            if (std::find(style.underlined.begin(), style.underlined.end(), i) != style.underlined.end())
                line(UnderlineRow(m), pen, pen + g.advance);
        });
    return mask;
}

}  // namespace win16::gdi::text
