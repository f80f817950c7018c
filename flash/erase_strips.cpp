/* Where the two black strips go that clear the previous image at position 1
 * once the new one is drawn; neither strip reaches the new image. */
#include "flash/flash.h"

void EraseStripRects(SHORT ox, SHORT oy, SHORT nx, SHORT ny, SHORT width, SHORT height,
                     LPRECT first, LPRECT second)
{
    RECT r;

    /* The columns left behind, in the previous image's rows. When the x is
     * kept there are none: the strip is empty at the previous left edge. */
    r.top = oy;
    r.bottom = (SHORT)(oy + height);
    if (nx > ox) {
        r.left = ox;
        r.right = nx;
    } else if (nx < ox) {
        r.left = (SHORT)(nx + width);
        r.right = (SHORT)(ox + width);
    } else {
        r.left = ox;
        r.right = ox;
    }
    *first = r;

    /* The rows left behind, one frame wide from the first strip's left edge. */
    r.right = (SHORT)(r.left + width);
    if (oy < ny) {
        r.bottom = ny;
    } else {
        r.top = (SHORT)(ny + height);
        r.bottom = (SHORT)(oy + height);
    }
    *second = r;
}
