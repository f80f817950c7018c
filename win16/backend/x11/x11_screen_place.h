// Where the win16 screen lies on the X display and at what scale, as the
// monitors, the desktop's settings (GDK_SCALE, the X resources' Xft.dpi)
// and the platform's own (WIN16_SCALE) give them at the start
// (display_scale.h).
#pragma once

#include <string>

#include "win16/backend/native/display_scale.h"
#include "win16/backend/x11/x11_link.h"

namespace win16::native {

// For the root `root`; a factor lowered to keep the screen large enough is
// said on standard error, in `program`'s name.
DisplayScale FindScreenPlace(const X11Link& link, const IRect& root, const std::string& program);

}  // namespace win16::native
