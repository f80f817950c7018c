#include "win16/gdi/surface.h"

namespace win16::gdi {

ScreenView Surface::View() const {
    if (!palette) return ScreenView{size, pixels, {}, {}};
    return ScreenView{size, {}, indices, palette->Colours()};
}

}  // namespace win16::gdi
