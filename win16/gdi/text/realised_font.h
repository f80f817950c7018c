// A font as it draws: the face found for a LOGFONT at a device height, its
// metrics, and its rendered glyphs, kept for as long as the platform runs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "win16/gdi/text/face_finder.h"
#include "windows.h"

namespace win16::gdi::text {

// One character's one-bit image: 1 where ink goes.
struct Glyph {
    int width = 0;
    int height = 0;
    int left = 0;      // from the pen position to the first column
    int top = 0;       // from the top of the cell to the first row
    int advance = 0;   // where the next character starts
    std::vector<uint8_t> bits;   // width × height, row by row
};

struct FontMetrics {
    int ascent = 0;             // top of the cell to the baseline
    int descent = 0;            // baseline to the bottom of the cell
    int internalLeading = 0;    // room for accents within the cell
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool fixedPitch = false;
    int Height() const { return ascent + descent; }
};

class RealisedFont {
public:
    RealisedFont(FacePtr face, int emPixels, int cellHeight, const LOGFONT& asked);

    const FontMetrics& Metrics() const { return metrics_; }
    // The glyph of a Windows-1252 byte, rendered on first use.
    const Glyph& GlyphOf(uint8_t ch);
    // Whether a face was found; without one the font still has metrics and
    // advances, and draws nothing.
    bool HasFace() const { return face_ != nullptr; }

    // How far the pen moves over a Windows-1252 byte.
    int Advance(uint8_t ch);

private:
    static constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;
    FT_UInt GlyphIndex(uint8_t ch) const;
    Glyph Render(uint8_t ch);
    Glyph StarAsterisk() const;

    FacePtr face_;
    int baseline_ = 0;
    bool embolden_ = false;
    // The face's own asterisk is a mere x-mark of a few pixels (the small
    // X bitmap strikes): ours is drawn instead.
    bool starAsterisk_ = false;
    FontMetrics metrics_;
    std::array<std::unique_ptr<Glyph>, 256> glyphs_{};
};

// The realised font for `font` at `deviceHeight` (LOGFONT's lfHeight rule:
// negative = character height, positive = cell height, 0 = the default 8
// points), shared by every caller asking the same.
RealisedFont& Realise(const LOGFONT& font, int deviceHeight);

// Forgets every realised font and the libraries under them.
void ReleaseFonts();

}  // namespace win16::gdi::text
