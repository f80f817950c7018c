#include "win16/backend/x11/x11_server_drawing.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "win16/geometry.h"

namespace win16::native {

IRect OnWindow(const IRect& screen, const IRect& view) {
    return screen.Intersect(view).Offset(-view.left, -view.top);
}

X11ServerDrawing::~X11ServerDrawing() {
    held_.clear();
    for (auto& [id, kept] : pixmaps_) XFreePixmap(display_, kept.pixmap);
    if (gc_) XFreeGC(display_, gc_);
}

GC X11ServerDrawing::Gc() {
    if (!gc_) {
        // A copy from a pixmap never needs what it could not read sent again:
        // no GraphicsExpose or NoExpose comes back for it.
        XGCValues values{};
        values.graphics_exposures = False;
        gc_ = XCreateGC(display_, windows_.front().window, GCGraphicsExposures, &values);
    }
    return gc_;
}

void X11ServerDrawing::Send() {
    for (const HeldCopy& c : held_) {
        XCopyArea(display_, c.pixmap, c.window, Gc(), c.sx, c.sy, static_cast<unsigned>(c.on.Width()),
                  static_cast<unsigned>(c.on.Height()), c.on.left, c.on.top);
        pixels_ += int64_t(c.on.Width()) * c.on.Height();
    }
    held_.clear();
}

void X11ServerDrawing::Fill(std::span<const IRect> rects, uint32_t colour) {
    // A frame put up and covered again at once (the fade's frame, blitted
    // and blackened in one step) need never be copied.
    std::erase_if(held_, [&](const HeldCopy& c) {
        for (const Place& w : windows_) {
            if (w.window != c.window) continue;
            Region left(c.on);
            for (const IRect& r : rects) left.Subtract(OnWindow(r, w.view));
            return left.Empty();
        }
        return false;
    });
    Send();
    GC gc = Gc();
    colour &= 0xFFFFFF;
    if (!foregroundSet_ || colour != foreground_) {
        XSetForeground(display_, gc, colour);
        foreground_ = colour;
        foregroundSet_ = true;
    }
    std::vector<XRectangle> out;
    for (const Place& w : windows_) {
        out.clear();
        for (const IRect& r : rects) {
            IRect on = OnWindow(r, w.view);
            if (on.Empty()) continue;
            out.push_back({static_cast<short>(on.left), static_cast<short>(on.top), static_cast<unsigned short>(on.Width()),
                           static_cast<unsigned short>(on.Height())});
            pixels_ += int64_t(on.Width()) * on.Height();
        }
        if (!out.empty()) XFillRectangles(display_, w.window, gc, out.data(), static_cast<int>(out.size()));
    }
}

XID X11ServerDrawing::PixmapOf(const ServerBitmap& bitmap) {
    Kept& kept = pixmaps_[bitmap.id];
    if (kept.pixmap && kept.generation == bitmap.generation) return kept.pixmap;
    // A copy held back from the pixmap takes what it held.
    if (kept.pixmap) Send();
    const auto width = static_cast<unsigned>(bitmap.size.width), height = static_cast<unsigned>(bitmap.size.height);
    if (!kept.pixmap) kept.pixmap = XCreatePixmap(display_, windows_.front().window, width, height, static_cast<unsigned>(depth_));
    kept.generation = bitmap.generation;
    // The bitmap's words are the window's pixels as they are.
    XImage* image = XCreateImage(display_, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_),
                                 ZPixmap, 0, const_cast<char*>(reinterpret_cast<const char*>(bitmap.pixels.data())),
                                 width, height, 32, static_cast<int>(width * 4));
    if (image) {
        image->byte_order = LSBFirst;
        XPutImage(display_, kept.pixmap, Gc(), image, 0, 0, 0, 0, width, height);
        image->data = nullptr;   // the bitmap's, not Xlib's to free
        XDestroyImage(image);
        uploaded_ += int64_t(width) * height;
    }
    return kept.pixmap;
}

void X11ServerDrawing::Copy(const ServerBitmap& bitmap, IPoint offset, std::span<const IRect> rects) {
    if (bitmap.size.width <= 0 || bitmap.size.height <= 0) return;
    const IRect source = IRect::FromSize(-offset.x, -offset.y, bitmap.size.width, bitmap.size.height);
    XID pixmap = PixmapOf(bitmap);
    for (const Place& w : windows_)
        for (const IRect& r : rects) {
            const IRect from = r.Intersect(source);
            IRect on = OnWindow(from, w.view);
            if (on.Empty()) continue;
            // The window's pixel (x, y) is screen pixel (x + view.left, ...).
            held_.push_back({w.window, pixmap, on.left + w.view.left + offset.x, on.top + w.view.top + offset.y, on});
        }
}

bool X11ServerDrawing::Read(const IRect&, uint32_t*) {
    // A window's pixels under another client's window are not defined
    // (XGetImage gives that window's): what another client drew must never
    // come into the saver's screen, so the server is never asked.
    return false;
}

void X11ServerDrawing::Forget(uint64_t bitmapId) {
    auto it = pixmaps_.find(bitmapId);
    if (it == pixmaps_.end()) return;
    Send();
    XFreePixmap(display_, it->second.pixmap);
    pixmaps_.erase(it);
}

}  // namespace win16::native
