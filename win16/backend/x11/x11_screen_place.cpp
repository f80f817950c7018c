/*
 * Chooses a monitor from the monitor areas, the pointer and the root, then fits the requested
 * factor to it.
 */
#include "win16/backend/x11/x11_screen_place.h"

#include <cstdio>
#include <cstdlib>

namespace win16::native {

DisplayScale FindScreenPlace(const X11Link& link, const IRect& root, const std::string& program) {
    // Either variable may be unset, which passes null on.
    const int factor = RequestedFactor(std::getenv("WIN16_SCALE"), std::getenv("GDK_SCALE"), link.Resources());
    const DisplayScale scale = ScaleFor(ScreenMonitor(link.MonitorAreas(), link.PointerOnRoot(), root), factor);
    // Asked 3 and given 2 prints; an equal factor stays silent.
    if (scale.factor < factor)
        std::fprintf(stderr, "%s: scale %d lowered to %d: the screen would be smaller than %d x %d\n", program.c_str(),
                     factor, scale.factor, kSmallestScaledScreen.width, kSmallestScaledScreen.height);
    return scale;
}

}  // namespace win16::native
