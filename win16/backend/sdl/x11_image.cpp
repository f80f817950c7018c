/*
 * Shows part of the screen in an X window through an image held in client memory. For reads the
 * window's visual to learn where each colour channel sits, and Put uses that to turn screen
 * colours into pixels, then sends the damaged rectangles. The image's memory belongs to pixels_,
 * so the two must be set up and taken apart together.
 */
#include "win16/backend/sdl/x11_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace win16::sdl {
namespace {

// Gives 11 for the mask 0xF800; an empty mask gives 0 instead of looping for ever.
int LowestBit(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

std::unique_ptr<X11Image> X11Image::For(const X11Link& x11, XID window, const IRect& view, const char*& whyNot) {
    Display* d = x11.Connection();
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, window, &a)) {
        whyNot = "the window is gone";
        return nullptr;
    }
    Visual* v = a.visual;
    if (!v->red_mask || !v->green_mask || !v->blue_mask) {
        whyNot = "the display offers no visual of red, green and blue";
        return nullptr;
    }
    std::unique_ptr<X11Image> image(new X11Image(x11, window, view));
    for (auto [channel, mask] : {std::pair{&image->red_, v->red_mask}, std::pair{&image->green_, v->green_mask},
                                 std::pair{&image->blue_, v->blue_mask}}) {
        channel->shift = LowestBit(mask);
        channel->max = static_cast<uint32_t>(mask >> channel->shift);
    }
    // Made without data first, because Xlib works out bytes_per_line here and the buffer is sized
    // from it.
    image->image_ = XCreateImage(d, v, static_cast<unsigned>(a.depth), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(view.Width()), static_cast<unsigned>(view.Height()), 32, 0);
    if (!image->image_) {
        whyNot = "Xlib makes no image for the display's depth";
        return nullptr;
    }
    image->pixels_.resize(static_cast<size_t>(image->image_->bytes_per_line) * view.Height());
    image->image_->data = image->pixels_.data();
    image->gc_ = XCreateGC(d, window, 0, nullptr);
    // A colour map of our own shows right only while it is installed; with
    // no window manager to do it, the saver does.
    XInstallColormap(d, a.colormap);
    return image;
}

X11Image::~X11Image() {
    if (image_) {
        image_->data = nullptr;   // ours, freed with pixels_
        XDestroyImage(image_);
    }
    if (gc_) XFreeGC(x11_.Connection(), gc_);
}

unsigned long X11Image::PixelOf(uint32_t rgb) const {
    // Scales 0..255 to 0..max, with 127 added to round to nearest. For a 5-bit channel at shift
    // 11, 128 becomes (128 * 31 + 127) / 255 = 16, placed as 0x8000.
    auto scale = [](uint32_t value, const Channel& c) {
        return static_cast<unsigned long>((value * c.max + 127) / 255) << c.shift;
    };
    return scale((rgb >> 16) & 0xFF, red_) | scale((rgb >> 8) & 0xFF, green_) | scale(rgb & 0xFF, blue_);
}

void X11Image::Put(const ScreenView& screen, std::span<const IRect> damage, bool whole) {
    const IRect all[] = {view_};
    if (whole) damage = all;
    IRect onScreen = IRect::FromSize(0, 0, screen.size.width, screen.size.height);
    Display* d = x11_.Connection();
    for (const IRect& area : damage) {
        IRect r = area.Intersect(view_);
        if (r.Empty()) continue;
        // Runs of one colour are converted once. The starting pair must agree, or leading black
        // pixels would get a wrong value.
        uint32_t lastRgb = 0;
        unsigned long lastPixel = PixelOf(0);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                // Parts of the view beyond the screen are black, and At is not asked about them.
                uint32_t rgb = onScreen.Contains({x, y}) ? screen.At(x, y) & 0xFFFFFF : 0;
                if (rgb != lastRgb) {
                    lastRgb = rgb;
                    lastPixel = PixelOf(rgb);
                }
                XPutPixel(image_, x - view_.left, y - view_.top, lastPixel);
            }
        // Image and window share the view's top left as (0, 0), so source and destination offsets
        // are equal.
        XPutImage(d, window_, gc_, image_, r.left - view_.left, r.top - view_.top, r.left - view_.left,
                  r.top - view_.top, static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()));
    }
    XFlush(d);
}

}  // namespace win16::sdl
