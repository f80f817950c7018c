// Where the win16 screen lies on the desktop, and how large its pixels are
// there.
//
// With several monitors the win16 screen is one of them, the primary (the
// one holding the pointer when none is primary): its size is the screen's
// size, dialogs centred on the screen are centred on it, and what the other
// monitors show is black in saver mode. On a dense display every win16 pixel
// is shown as a square of `factor` × `factor` device pixels, repeated, never
// filtered, so that the screen keeps its size to the eye. The factor comes
// from the desktop's settings, and may be overridden by the platform's own.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "win16/geometry.h"

namespace win16::native {

// The smallest win16 screen a factor may leave: the dialogs' own screen.
inline constexpr ISize kSmallestScaledScreen{640, 480};
inline constexpr int kLargestFactor = 8;

// `r` in pixels `factor` times as large.
inline IRect Scaled(const IRect& r, int factor) {
    return {r.left * factor, r.top * factor, r.right * factor, r.bottom * factor};
}

struct MonitorArea {
    IRect rect;   // root coordinates
    bool primary = false;
};

struct DisplayScale {
    int factor = 1;
    IRect device;   // the part of the root the win16 screen is shown on

    // The win16 screen: the device pixels that make whole win16 pixels.
    ISize Logical() const { return {device.Width() / factor, device.Height() / factor}; }
    // A place on the root, in the win16 screen's pixels: the pixel it falls
    // in, also off the screen (another monitor's pointer still moves).
    IPoint ToLogical(IPoint onRoot) const;
    // A win16 place off the screen brought onto it, as the saver takes the
    // pointer on another monitor: `wrapped` round the screen (every move
    // there stays a move of the same size), else to the nearest edge pixel
    // (a click lands on the saver's window, never on a dialog in front).
    IPoint OntoScreen(IPoint logical, bool wrapped) const;
    // The root's place of a win16 pixel (its top left device pixel).
    IPoint ToRoot(IPoint logical) const;
    // A rectangle of the win16 screen in the device pixels it takes, with
    // the win16 screen's origin kept at (0, 0).
    IRect ToDevice(const IRect& logical) const { return Scaled(logical, factor); }
    // A rectangle of the root, seen from the win16 screen's origin.
    IRect FromRoot(const IRect& onRoot) const { return onRoot.Offset(-device.left, -device.top); }
};

// The factor asked for: `platform` (WIN16_SCALE) first, then `gdk`
// (GDK_SCALE), then the Xft.dpi line of `resources` (the X resources, dpi
// 96 a factor, rounded down); what is not a whole number from 1 up is passed
// over. 1 when nothing says otherwise.
int RequestedFactor(const char* platform, const char* gdk, std::string_view resources);

// The monitor that is the win16 screen: the primary, else the one holding
// `pointer`, else the first; the root when there are none. Clipped to the
// root.
IRect ScreenMonitor(std::span<const MonitorArea> monitors, std::optional<IPoint> pointer, const IRect& root);

// The scale for `monitor` at the factor `requested`, lowered as far as it
// must be for the win16 screen to stay at least kSmallestScaledScreen (and
// never past kLargestFactor).
DisplayScale ScaleFor(const IRect& monitor, int requested);

// The saver's windows for `root` and its `monitors` (root coordinates; see
// ScreenCover), seen from the win16 screen's origin, as native windows'
// views are.
std::vector<IRect> CoverSeenFrom(const DisplayScale& scale, const IRect& root, std::vector<IRect> monitors);

}  // namespace win16::native
