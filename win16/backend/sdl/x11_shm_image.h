// A native window's picture of its part of the screen, in memory shared
// with the X server: what the window shows, kept as the record to compare
// the screen with, and sent a patch at a time, each one put clipped to the
// pieces that changed. Presenting waits for the server in nothing: requests on one
// connection are carried out in order, so a later put or read sees every
// earlier one done.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "win16/backend/sdl/changed_pixels.h"

typedef struct _XDisplay Display;
typedef unsigned long XID;

namespace win16::sdl {

class X11ShmImage {
public:
    // Null when the server cannot share memory with us (another machine,
    // no MIT-SHM) or the window's pixels are not 0x00RRGGBB words; the
    // window is then shown through SDL's surface. The window's background
    // becomes black, which is what the new image holds.
    static std::unique_ptr<X11ShmImage> Make(Display* display, XID window, ISize size);
    ~X11ShmImage();
    X11ShmImage(const X11ShmImage&) = delete;
    X11ShmImage& operator=(const X11ShmImage&) = delete;

    // The image as a framebuffer showing the screen from `view` on.
    Framebuffer Pixels(const IRect& view) const;
    // Sends the patches (window coordinates), each clipped to its pieces.
    void Put(std::span<const Patch> patches);
    // Sends the whole image again (the window lost its contents).
    void PutAll();

private:
    struct Parts;
    explicit X11ShmImage(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

}  // namespace win16::sdl
