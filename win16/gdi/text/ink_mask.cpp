/*
 * Turns a text mask into surface pixels, row by row within each clipped piece.
 */
#include "win16/gdi/text/ink_mask.h"

#include <algorithm>

#include "win16/gdi/drawing/paint.h"
#include "win16/gdi/drawing/row_writer.h"

namespace win16::gdi::text {

void WriteInk(const DrawTarget& t, const InkMask& mask, const Ink& ink) {
    ForEachClipped(t, mask.area, [&](const IRect& piece) {
        for (int y = piece.top; y < piece.bottom; ++y) {
            RowWriter row(t, y);
            for (int x = piece.left; x < piece.right; ++x) {
                // Parity of surface coordinates keeps the halftone aligned across pieces: ink at
                // (3, 5) stays, at (4, 5) it drops.
                bool inked = mask.At(x, y) && (ink.pattern == InkPattern::Solid || ((x + y) & 1) == 0);
                // Ink the halftone drops takes the background too, if there is one.
                if (!inked && !ink.background) continue;
                row.Put(x, inked ? ink.pixel : *ink.background);
            }
        }
    });
}

}  // namespace win16::gdi::text
