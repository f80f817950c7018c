// The lightning bolt: the three flash frames and the icon.
#pragma once

#include "indexed_image.h"

namespace assets {

inline constexpr int kFrameSize = 148;
inline constexpr int kIconSize = 32;

struct FlashFrames {
    IndexedImage strike;   // the bare white bolt
    IndexedImage flare;    // the bolt with a light-grey edge on its right and lower side
    IndexedImage fade;     // the flare inside a yellow halo
};

FlashFrames DrawFlashFrames();
IndexedImage DrawIcon();

}  // namespace assets
