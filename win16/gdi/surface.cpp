#include "win16/gdi/surface.h"

namespace win16::gdi {

ScreenView Surface::View() const {
    if (!palette) return ScreenView{size, pixels, {}, {}};
    return ScreenView{size, {}, indices, palette->Colours()};
}

const uint8_t* Surface::IndexRowFor(ScreenPalette& p, int y) const {
    // An entry never changes once taken, so indices found once stay right
    // for as long as the palette lives and the bitmap is as it was.
    if (indexedFor_ != &p || indexedVersion_ != version_ || asIndices_.size() != pixels.size()) {
        asIndices_.resize(pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i) asIndices_[i] = p.IndexOf(pixels[i]);
        indexedFor_ = &p;
        indexedVersion_ = version_;
    }
    return asIndices_.data() + Offset(0, y);
}

}  // namespace win16::gdi
