#include "win16/gdi/text/realised_font.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "win16/gdi/text/font_libraries.h"
#include "win16/unicode_1252.h"

namespace win16::gdi::text {
namespace {

// Without a face, characters are this wide.
constexpr int kFallbackAdvance = 6;
// The asterisk of the era's small sans faces, the one a password box
// shows a character of: five rays in a five-pixel square, standing on the
// cap height.
constexpr int kStarSide = 5;
constexpr const char* kStar[kStarSide] = {"..#..", "#.#.#", ".###.", "#.#.#", "..#.."};
// A face's own asterisk with fewer rows than this is replaced by ours.
constexpr int kSmallestAsterisk = 5;
bool SetSize(FT_Face face, int em) {
    if (FT_IS_SCALABLE(face)) return Fonts().FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) == 0;
    // A bitmap face: the strike nearest to the em, the smaller on a tie.
    int best = -1;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        // Strike sizes are in 1/64 pixel, so the shift gives whole pixels: 704 becomes 11.
        int ppem = static_cast<int>(face->available_sizes[i].y_ppem >> 6);
        if (best < 0 || std::abs(ppem - em) < std::abs((face->available_sizes[best].y_ppem >> 6) - em)) best = i;
    }
    return best >= 0 && Fonts().FT_Select_Size(face, best) == 0;
}

}  // namespace

RealisedFont::RealisedFont(FacePtr face, int emPixels, int cellHeight, const LOGFONT& asked) : face_(std::move(face)) {
    metrics_.weight = asked.lfWeight == 0 ? FW_NORMAL : asked.lfWeight;
    metrics_.italic = asked.lfItalic != 0;
    metrics_.underline = asked.lfUnderline != 0;
    metrics_.strikeOut = asked.lfStrikeOut != 0;
    if (face_ && !SetSize(face_.get(), emPixels)) face_.reset();
    int ascent = emPixels * 4 / 5;
    int descent = emPixels - ascent;
    if (face_) {
        ascent = static_cast<int>(face_->size->metrics.ascender >> 6);
        descent = static_cast<int>(-(face_->size->metrics.descender >> 6));
        metrics_.fixedPitch = FT_IS_FIXED_WIDTH(face_.get());
        // Weight asked for and not in the face: drawn twice, a pixel apart,
        // as the era emboldened its raster fonts.
        embolden_ = metrics_.weight >= 600 && !(face_->style_flags & FT_STYLE_FLAG_BOLD);
        starAsterisk_ = !FT_IS_SCALABLE(face_.get()) &&
                        Fonts().FT_Load_Glyph(face_.get(), GlyphIndex('*'), kLoadFlags | FT_LOAD_RENDER) == 0 &&
                        static_cast<int>(face_->glyph->bitmap.rows) < kSmallestAsterisk;
    }
    int cell = std::max(cellHeight, ascent + descent);
    metrics_.internalLeading = std::max(0, cell - emPixels);
    metrics_.ascent = ascent + (cell - ascent - descent);
    metrics_.descent = descent;
    baseline_ = metrics_.ascent;

    // The average width of the letters, as dialog units count it.
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    int total = 0;
    int widest = 0;
    for (const char* p = kLetters; *p; ++p) total += Advance(static_cast<uint8_t>(*p));
    for (int ch = 0x20; ch < 0x100; ++ch) widest = std::max(widest, Advance(static_cast<uint8_t>(ch)));
    int letters = static_cast<int>(std::strlen(kLetters));
    metrics_.aveCharWidth = (total + letters / 2) / letters;
    metrics_.maxCharWidth = widest;
}

const Glyph& RealisedFont::GlyphOf(uint8_t ch) {
    auto& slot = glyphs_[ch];
    if (!slot) slot = std::make_unique<Glyph>(Render(ch));
    return *slot;
}

int RealisedFont::Advance(uint8_t ch) {
    if (glyphs_[ch]) return glyphs_[ch]->advance;
    if (!face_) return kFallbackAdvance;
    if (ch == '*' && starAsterisk_) return GlyphOf(ch).advance;
    // The hinted advance without rendering the glyph: metrics need every
    // character's width, drawing only a few characters' images.
    FT_Fixed advance = 0;
    if (Fonts().FT_Get_Advance(face_.get(), GlyphIndex(ch), kLoadFlags, &advance) != 0) return 0;
    return static_cast<int>((advance + 0x8000) >> 16) + (embolden_ ? 1 : 0);
}

FT_UInt RealisedFont::GlyphIndex(uint8_t ch) const {
    return Fonts().FT_Get_Char_Index(face_.get(), kernel::UnicodeFrom1252(ch));
}

Glyph RealisedFont::Render(uint8_t ch) {
    Glyph g;
    if (!face_) {
        g.advance = kFallbackAdvance;
        return g;
    }
    if (ch == '*' && starAsterisk_) return StarAsterisk();
    if (Fonts().FT_Load_Glyph(face_.get(), GlyphIndex(ch), kLoadFlags | FT_LOAD_RENDER) != 0) return g;
    FT_GlyphSlot slot = face_->glyph;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& b = slot->bitmap;
    int extra = embolden_ ? 1 : 0;
    g.width = static_cast<int>(b.width) + extra;
    g.height = static_cast<int>(b.rows);
    g.left = slot->bitmap_left;
    g.top = baseline_ - slot->bitmap_top;
    g.advance += extra;
    g.bits.assign(static_cast<size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
        const uint8_t* row = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch;
        for (int x = 0; x < static_cast<int>(b.width); ++x) {
            bool on = b.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
            if (!on) continue;
            for (int dx = 0; dx <= extra; ++dx) g.bits[static_cast<size_t>(y) * g.width + x + dx] = 1;
        }
    }
    return g;
}

Glyph RealisedFont::StarAsterisk() const {
    // Its top row level with the top of the capitals, as the face's own
    // 'H' stands.
    int capTop = baseline_ - metrics_.ascent * 3 / 4;
    if (Fonts().FT_Load_Glyph(face_.get(), GlyphIndex('H'), kLoadFlags) == 0) capTop = baseline_ - face_->glyph->bitmap_top;
    Glyph g;
    const int extra = embolden_ ? 1 : 0;
    g.width = kStarSide + extra;
    g.height = kStarSide;
    g.left = 0;
    g.top = capTop;
    g.advance = kStarSide + 1 + extra;
    g.bits.assign(static_cast<size_t>(g.width) * g.height, 0);
    for (int y = 0; y < kStarSide; ++y)
        for (int x = 0; x < kStarSide; ++x)
            if (kStar[y][x] == '#')
                for (int dx = 0; dx <= extra; ++dx) g.bits[static_cast<size_t>(y) * g.width + x + dx] = 1;
    return g;
}

}  // namespace win16::gdi::text
