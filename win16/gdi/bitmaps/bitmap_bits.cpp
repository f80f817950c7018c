#include "win16/gdi/bitmaps/bitmap_bits.h"

namespace win16::gdi {

const uint8_t* BitmapBits::IndexRowFor(ScreenPalette& p, int y) const {
    // An entry never changes once taken, so indices found once stay right
    // for as long as the palette lives and the bitmap is as it was.
    if (indexedFor_ != &p || indexedVersion_ != version_ || asIndices_.size() != pixels.size()) {
        asIndices_.resize(pixels.size());
        exact_ = true;
        for (size_t i = 0; i < pixels.size(); ++i) {
            asIndices_[i] = p.IndexOf(pixels[i]);
            exact_ = exact_ && p.Colour(asIndices_[i]) == (pixels[i] & 0xFFFFFF);
        }
        indexedFor_ = &p;
        indexedVersion_ = version_;
    }
    return asIndices_.data() + Offset(0, y);
}

}  // namespace win16::gdi
