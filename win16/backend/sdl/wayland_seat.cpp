/*
 * Opens a short-lived connection to the compositor, lets the registry listener note whether a seat
 * is announced, and returns a reason only when the compositor answered without one.
 */
#include "win16/backend/sdl/wayland_seat.h"

#include <wayland-client.h>

#include <cstring>

namespace win16::native {
namespace {

void Announced(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}

// Does nothing, but the listener needs an entry here: libwayland calls it when a global goes away.
void Withdrawn(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kListener{Announced, Withdrawn};

}  // namespace

std::optional<std::string> WaylandSeatMissing() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return std::nullopt;
    bool seat = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kListener, &seat);
    // One round trip: every global the compositor has is announced by then.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    // A failed round trip proves nothing about seats, so it counts as no answer.
    if (!answered || seat) return std::nullopt;
    return "the Wayland display has no seat (no keyboard, no pointer): nothing could end the saver or answer a dialog";
}

}  // namespace win16::native
