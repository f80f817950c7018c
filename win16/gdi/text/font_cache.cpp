// Realised fonts shared by every caller asking the same, kept until the
// platform shuts down.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "win16/gdi/text/realised_font.h"

namespace win16::gdi::text {
namespace {

// 8 points at 96 dots an inch.
constexpr int kDefaultEmPixels = 11;
// A mapping can blow a font up to any size; past this em it is drawn at
// this size, which is more than any dialog or caption asks for.
constexpr int kMaxEmPixels = 256;

// The cell of a font `em` pixels high: the sans faces of the era gave
// about a fifth of the em as room above for accents, so 8 points (11
// pixels) make the 13-pixel cell dialog units are counted in.
int CellForEm(int em) { return (em * 6 + 2) / 5; }

int EmForCell(int cell) { return std::max(1, (cell * 5 + 3) / 6); }

// Face name, em, cell, weight, italic, underline, strike-out.
using FontKey = std::tuple<std::string, int, int, int, bool, bool, bool>;

std::map<FontKey, std::unique_ptr<RealisedFont>>& Fonts() {
    static std::map<FontKey, std::unique_ptr<RealisedFont>> fonts;
    return fonts;
}

}  // namespace

RealisedFont& Realise(const LOGFONT& font, int deviceHeight) {
    int em = kDefaultEmPixels;
    int cell = CellForEm(em);
    if (deviceHeight < 0) {
        em = std::min(-deviceHeight, kMaxEmPixels);
        cell = CellForEm(em);
    } else if (deviceHeight > 0) {
        cell = std::min(deviceHeight, CellForEm(kMaxEmPixels));
        em = EmForCell(cell);
    }
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, font.lfFaceName, LF_FACESIZE);
    int weight = font.lfWeight == 0 ? FW_NORMAL : font.lfWeight;
    FontKey key{face, em, cell, weight, font.lfItalic != 0, font.lfUnderline != 0, font.lfStrikeOut != 0};
    auto& slot = Fonts()[key];
    if (!slot) {
        FaceRequest request{FamilyForFaceName(face), em, weight >= 600, font.lfItalic != 0};
        slot = std::make_unique<RealisedFont>(FindFace(request), em, cell, font);
    }
    return *slot;
}

void ReleaseFonts() {
    Fonts().clear();
    ReleaseFaceFinder();
}

}  // namespace win16::gdi::text
