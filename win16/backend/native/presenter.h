// One way of sending the screen to one native window: chosen when the window
// is made (or made again), and the only one it is shown through until it
// goes. The screen is the one record of what a window shows; a presenter
// keeps only its scratch.
#pragma once

#include <span>

#include "win16/backend.h"

namespace win16::native {

class Presenter {
public:
    virtual ~Presenter() = default;
    // Sends what `damage` (screen coordinates) names of the window's part of
    // the screen, or all of that part when `whole`; what lies beyond the
    // screen shows black.
    virtual void Put(const ScreenView& screen, std::span<const IRect> damage, bool whole) = 0;
    // The window was moved: it shows `view` (screen coordinates) now, of the
    // size it has.
    virtual void MoveTo(const IRect& view) = 0;
};

}  // namespace win16::native
