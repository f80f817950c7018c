// The X side of present_floor: the drawable it shows on (a full-screen
// override-redirect window of its own, one made through SDL as the saver
// makes its own, or the root as `deco -root` draws),
// and the image it sends from: in a segment shared with the server, of the
// screen's size or of `segmentBytes` to pack puts into, or of the screen's
// size in our own memory.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/tools/floor_sdl.h"

namespace floor_display {

struct Target {
    Display* display = nullptr;
    Drawable drawable = 0;
    GC gc = nullptr;
    XImage* image = nullptr;   // 0x00RRGGBB words
    XShmSegmentInfo shm{};
    size_t segmentBytes = 0;   // 0: no shared memory
    SDL_Window* sdlWindow = nullptr;   // the "sdl" target's, which owns the display
};

// The screen as 32-bit 0x00RRGGBB words, or a reason it is not.
inline std::string CheckPixels(Display* d) {
    Visual* v = DefaultVisual(d, DefaultScreen(d));
    if (DefaultDepth(d, DefaultScreen(d)) != 24 || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 ||
        v->blue_mask != 0xFF)
        return "the display's pixels are not 24-bit red, green, blue";
    return {};
}

inline Window MapCoveringWindow(Display* d, unsigned width, unsigned height) {
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = BlackPixel(d, DefaultScreen(d));
    a.event_mask = StructureNotifyMask;
    Window w = XCreateWindow(d, DefaultRootWindow(d), 0, 0, width, height, 0, CopyFromParent, InputOutput,
                             CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &a);
    XMapRaised(d, w);
    XEvent e;
    do XWindowEvent(d, w, StructureNotifyMask, &e);
    while (e.type != MapNotify);
    XSelectInput(d, w, 0);   // nothing to read while replaying
    return w;
}

// Opens `target` ("window", "sdl" or "root") on the display, with the image in a
// MIT-SHM segment of `segmentBytes` (at least the screen's, when `screen`)
// or, for 0, in our memory. Every page of the image is written once here,
// so that its first touches are not the replay's. Empty on success, else
// the reason.
inline std::string Open(Target& t, const std::string& target, size_t segmentBytes, bool screen, unsigned width,
                        unsigned height) {
    if (target == "sdl") {
        ::Window w = 0;
        if (std::string why = floor_sdl::Open(t.sdlWindow, t.display, w, width, height); !why.empty()) return why;
        t.drawable = w;
    } else {
        t.display = XOpenDisplay(nullptr);
    }
    if (!t.display) return "cannot open the display";
    Display* d = t.display;
    if (std::string why = CheckPixels(d); !why.empty()) return why;
    if (unsigned(DisplayWidth(d, DefaultScreen(d))) < width || unsigned(DisplayHeight(d, DefaultScreen(d))) < height)
        return "the display is smaller than the recorded screen";
    if (target == "root") {
        t.drawable = DefaultRootWindow(d);
        XSetWindowBackground(d, t.drawable, BlackPixel(d, DefaultScreen(d)));
        XClearWindow(d, t.drawable);
    } else if (target == "window") {
        t.drawable = MapCoveringWindow(d, width, height);
        // Held as the saver holds them, asked once.
        XGrabKeyboard(d, t.drawable, True, GrabModeAsync, GrabModeAsync, CurrentTime);
        XGrabPointer(d, t.drawable, True, ButtonPressMask | PointerMotionMask, GrabModeAsync, GrabModeAsync,
                     t.drawable, None, CurrentTime);
    } else if (target != "sdl") {
        return "no target " + target + " (window or root)";
    }
    t.gc = XCreateGC(d, t.drawable, 0, nullptr);
    Visual* v = DefaultVisual(d, DefaultScreen(d));
    if (segmentBytes || screen) {
        if (!XShmQueryExtension(d)) return "the display does not share memory (MIT-SHM)";
        t.image = XShmCreateImage(d, v, 24, ZPixmap, nullptr, &t.shm, width, height);
        if (!t.image) return "cannot make a shared image";
        if (t.image->bits_per_pixel != 32 || t.image->byte_order != LSBFirst)
            return "the display's images are not 32-bit little-endian words";
        if (screen) segmentBytes = std::max(segmentBytes, size_t(t.image->bytes_per_line) * height);
        t.shm.shmid = shmget(IPC_PRIVATE, segmentBytes, IPC_CREAT | 0600);
        if (t.shm.shmid < 0) return "cannot get a shared memory segment";
        t.shm.shmaddr = t.image->data = static_cast<char*>(shmat(t.shm.shmid, nullptr, 0));
        t.shm.readOnly = True;
        bool attached = t.shm.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(d, &t.shm);
        XSync(d, False);
        shmctl(t.shm.shmid, IPC_RMID, nullptr);   // gone once both sides let go
        if (!attached) return "cannot share the segment with the server";
        t.segmentBytes = segmentBytes;
        std::memset(t.image->data, 0, segmentBytes);
        // The server reads it all once too, as black rows onto black.
        t.image->height = int(std::min<size_t>(height, segmentBytes / size_t(t.image->bytes_per_line)));
        if (t.image->height > 0)
            XShmPutImage(d, t.drawable, t.gc, t.image, 0, 0, 0, 0, width, unsigned(t.image->height), False);
        XSync(d, False);
    } else {
        t.image = XCreateImage(d, v, 24, ZPixmap, 0, nullptr, width, height, 32, 0);
        if (!t.image) return "cannot make an image";
        t.image->data = static_cast<char*>(calloc(size_t(t.image->bytes_per_line), height));
        if (!t.image->data) return "cannot make an image";
        std::memset(t.image->data, 0, size_t(t.image->bytes_per_line) * height);
    }
    if (t.image->bits_per_pixel != 32 || t.image->byte_order != LSBFirst)
        return "the display's images are not 32-bit little-endian words";
    return {};
}

inline void Close(Target& t) {
    if (!t.display) return;
    if (t.image && t.segmentBytes) {
        XShmDetach(t.display, &t.shm);
        XSync(t.display, False);
        shmdt(t.shm.shmaddr);
        t.image->data = nullptr;
    }
    if (t.image) XDestroyImage(t.image);
    if (t.gc) XFreeGC(t.display, t.gc);
    if (t.sdlWindow)
        floor_sdl::Close(t.sdlWindow);
    else
        XCloseDisplay(t.display);
    t = {};
}

}   // namespace floor_display
