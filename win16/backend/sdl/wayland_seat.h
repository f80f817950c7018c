// Whether the Wayland display has a seat: a keyboard, a pointer, any input
// at all. SDL's Wayland video (2.26) takes the seat for granted as it
// starts, and dies on a display without one, by a signal, before it can say
// anything. A compositor with no input devices (a headless one, a kiosk
// with nothing plugged in) is such a display: asked here first, in a
// connection of our own, it gets a sentence instead.
#pragma once

#include <optional>
#include <string>

namespace win16::native {

// Why SDL's Wayland video cannot be started on the display WAYLAND_DISPLAY
// names; nothing when it can, or when no compositor answers there (SDL
// then says so itself).
std::optional<std::string> WaylandSeatMissing();

}  // namespace win16::native
