#include "win16/gdi/text/ink_mask.h"

#include <algorithm>

#include "win16/gdi/paint.h"

namespace win16::gdi::text {

void WriteInk(const DrawTarget& t, const InkMask& mask, const Ink& ink) {
    ForEachClipped(t, mask.area, [&](const IRect& piece) {
        IRect changed;
        for (int y = piece.top; y < piece.bottom; ++y) {
            uint32_t* row = t.surface->Row(y);
            int firstChanged = piece.right;
            int lastChanged = piece.left - 1;
            for (int x = piece.left; x < piece.right; ++x) {
                bool inked = mask.At(x, y) && (ink.pattern == InkPattern::Solid || ((x + y) & 1) == 0);
                if (!inked && !ink.background) continue;
                uint32_t pixel = inked ? ink.pixel : *ink.background;
                if (row[x] == pixel) continue;
                row[x] = pixel;
                firstChanged = std::min(firstChanged, x);
                lastChanged = x;
            }
            if (lastChanged >= firstChanged) changed = changed.Union({firstChanged, y, lastChanged + 1, y + 1});
        }
        if (!changed.Empty()) t.Damage(changed);
    });
}

}  // namespace win16::gdi::text
