#include "win16/gdi/text/face_finder.h"

#include <array>
#include <string_view>

#include "win16/gdi/text/font_libraries.h"
#include "win16/kernel/charset_1252.h"

namespace win16::gdi::text {
namespace {

// Debian's default configuration rejects bitmap faces; the bitmap
// Helvetica of the X font packages is the face we want for the era's look,
// so it is let back in (acceptfont wins over rejectfont).
constexpr const char* kAcceptBitmapHelvetica = R"(<?xml version="1.0"?>
<fontconfig>
  <selectfont><acceptfont><pattern>
    <patelt name="family"><string>Helvetica</string></patelt>
  </pattern></acceptfont></selectfont>
</fontconfig>)";

struct Libraries {
    FcConfig* config = nullptr;
    FT_Library freetype = nullptr;
    bool tried = false;

    ~Libraries() { Release(); }
    void Release() {
        if (config) Fonts().FcConfigDestroy(config);
        if (freetype) Fonts().FT_Done_FreeType(freetype);
        config = nullptr;
        freetype = nullptr;
        tried = false;
    }
    bool Load() {
        if (tried) return config && freetype;
        tried = true;
        if (!Fonts().Load()) return false;
        if (Fonts().FT_Init_FreeType(&freetype) != 0) freetype = nullptr;
        config = Fonts().FcInitLoadConfig();
        if (config) {
            Fonts().FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kAcceptBitmapHelvetica), FcFalse);
            if (!Fonts().FcConfigBuildFonts(config)) {
                Fonts().FcConfigDestroy(config);
                config = nullptr;
            }
        }
        return config && freetype;
    }
};

Libraries& Libs() {
    static Libraries libs;
    return libs;
}

// The file and face index fontconfig matches for `pattern`, or empty.
std::pair<std::string, int> Match(FcConfig* config, FcPattern* pattern) {
    Fonts().FcConfigSubstitute(config, pattern, FcMatchPattern);
    Fonts().FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = Fonts().FcFontMatch(config, pattern, &result);
    std::pair<std::string, int> where{"", 0};
    if (found) {
        FcChar8* file = nullptr;
        int index = 0;
        if (Fonts().FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file) {
            Fonts().FcPatternGetInteger(found, FC_INDEX, 0, &index);
            where = {reinterpret_cast<const char*>(file), index};
        }
        Fonts().FcPatternDestroy(found);
    }
    return where;
}

FcPattern* PatternFor(const std::string& family, const FaceRequest& request) {
    FcPattern* p = Fonts().FcPatternCreate();
    if (!family.empty()) Fonts().FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    Fonts().FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    // A shade under the em: bitmap files of the sizes on either side of it
    // tie no more, and the smaller wins, as it does among a file's strikes.
    Fonts().FcPatternAddDouble(p, FC_PIXEL_SIZE, request.pixelSize - 0.25);
    Fonts().FcPatternAddInteger(p, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    Fonts().FcPatternAddInteger(p, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Faces that carry the euro sign win over their cousins that lack it
    // (the X fonts ship each size in Latin-1 and in Unicode).
    FcCharSet* wanted = Fonts().FcCharSetCreate();
    Fonts().FcCharSetAddChar(wanted, 0x20AC);
    Fonts().FcCharSetAddChar(wanted, 0xE9);
    Fonts().FcPatternAddCharSet(p, FC_CHARSET, wanted);
    Fonts().FcCharSetDestroy(wanted);
    return p;
}

}  // namespace

void FaceDeleter::operator()(FT_Face face) const {
    if (face) Fonts().FT_Done_Face(face);
}

FacePtr FindFace(const FaceRequest& request) {
    Libraries& libs = Libs();
    if (!libs.Load()) return nullptr;
    // The family asked for (with any sans face behind it), then, should that
    // file not open, any sans face alone.
    for (const std::string& family : {request.family, std::string()}) {
        FcPattern* pattern = PatternFor(family, request);
        auto [file, index] = Match(libs.config, pattern);
        Fonts().FcPatternDestroy(pattern);
        if (file.empty()) continue;
        FT_Face face = nullptr;
        if (Fonts().FT_New_Face(libs.freetype, file.c_str(), index, &face) == 0) return FacePtr(face);
    }
    return nullptr;
}

std::string FamilyForFaceName(const std::string& faceName) {
    static constexpr std::array<std::string_view, 5> kSans{"", "Helv", "MS Sans Serif", "System", "MS Shell Dlg"};
    for (std::string_view name : kSans)
        if (kernel::EqualIgnoringCase1252(faceName, name)) return "Helvetica";
    static constexpr std::array<std::string_view, 3> kFixed{"Terminal", "Fixedsys", "Courier New"};
    for (std::string_view name : kFixed)
        if (kernel::EqualIgnoringCase1252(faceName, name)) return "Courier";
    return faceName;
}

void ReleaseFaceFinder() { Libs().Release(); }

}  // namespace win16::gdi::text
