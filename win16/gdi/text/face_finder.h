// Finding a face on this machine for a font's description: fontconfig
// chooses the file, FreeType opens it.
#pragma once

#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace win16::gdi::text {

struct FaceRequest {
    std::string family;   // a fontconfig family name, already translated
    int pixelSize = 11;   // em height in device pixels
    bool bold = false;
    bool italic = false;
};

struct FaceDeleter {
    void operator()(FT_Face face) const;
};
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

// The face fontconfig matches best for `request`, with any sans face as the
// fallback, or null when there is no usable face at all. The same fonts on
// the machine give the same face every time.
FacePtr FindFace(const FaceRequest& request);

// The fontconfig family a platform face name stands for: the sans faces of
// dialogs and the system font map to the one sans family we chose.
std::string FamilyForFaceName(const std::string& faceName);

// Drops fontconfig's configuration and FreeType's library; the next lookup
// loads them afresh.
void ReleaseFaceFinder();

}  // namespace win16::gdi::text
