// One 16-bit handle space for the whole platform, so that a handle of one
// kind is never mistaken for another (a window passed to DeleteObject fails
// instead of deleting a brush). Subsystems keep their own tables keyed by the
// handles they were given here.
#pragma once

#include <cstdint>

namespace win16::core {

enum class HandleKind : uint8_t {
    None,
    Window,
    GdiObject,     // bitmaps, brushes, pens, fonts, regions, palettes
    DeviceContext,
    Menu,
    Resource,      // HRSRC from FindResource
    Memory,        // HGLOBAL: loaded resources, global blocks
    Icon,
    Cursor,
    Module,
    Instance,
};

// Handles start at kFirstHandle: small values stay free for the platform's
// pseudo-handles (system colour brushes COLOR_x + 1, HWND_TOPMOST and such).
inline constexpr uint16_t kFirstHandle = 0x0100;

// A fresh handle of `kind`, or 0 when all are in use. Freed handles are
// reused last-freed-last, so a stale handle stays invalid for a long while.
uint16_t AllocateHandle(HandleKind kind);
void FreeHandle(uint16_t handle);
HandleKind KindOf(uint16_t handle);
int LiveHandles(HandleKind kind);
// Forgets every handle (platform shutdown).
void ResetHandles();

}  // namespace win16::core
