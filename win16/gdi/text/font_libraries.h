// FreeType and fontconfig, loaded the first time a face is looked for.
// Most runs of the saver draw no text, and the two libraries (with the PNG,
// compression and XML libraries they bring) cost every start about 1.5 ms of
// mapping and relocating. Until Load() has succeeded the calls are null.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace win16::gdi::text {

#define WIN16_FONT_CALLS(FREETYPE, FONTCONFIG)                                                            \
    FREETYPE(FT_Init_FreeType) FREETYPE(FT_Done_FreeType) FREETYPE(FT_New_Face) FREETYPE(FT_Done_Face)      \
    FREETYPE(FT_Set_Pixel_Sizes) FREETYPE(FT_Select_Size) FREETYPE(FT_Get_Advance)                          \
    FREETYPE(FT_Get_Char_Index) FREETYPE(FT_Load_Glyph)                                                     \
    FONTCONFIG(FcInitLoadConfig) FONTCONFIG(FcConfigDestroy) FONTCONFIG(FcConfigParseAndLoadFromMemory)    \
    FONTCONFIG(FcConfigBuildFonts) FONTCONFIG(FcConfigSubstitute) FONTCONFIG(FcDefaultSubstitute)          \
    FONTCONFIG(FcFontMatch) FONTCONFIG(FcPatternCreate) FONTCONFIG(FcPatternDestroy)                       \
    FONTCONFIG(FcPatternAddString) FONTCONFIG(FcPatternAddDouble) FONTCONFIG(FcPatternAddInteger)          \
    FONTCONFIG(FcPatternAddCharSet) FONTCONFIG(FcPatternGetString) FONTCONFIG(FcPatternGetInteger)         \
    FONTCONFIG(FcCharSetCreate) FONTCONFIG(FcCharSetAddChar) FONTCONFIG(FcCharSetDestroy)

struct FontCalls {
#define WIN16_FONT_CALL(name) decltype(&::name) name = nullptr;
    WIN16_FONT_CALLS(WIN16_FONT_CALL, WIN16_FONT_CALL)
#undef WIN16_FONT_CALL

    // Loads both libraries and every call, once; false (and every call
    // null) when either library or any call is missing: then there is no
    // face, as on a machine without fonts.
    bool Load();
};

// The calls, loaded or not.
FontCalls& Fonts();

}  // namespace win16::gdi::text
