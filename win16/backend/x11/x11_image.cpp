/*
 * Converts 0x00RRGGBB pixels to the layout a window's visual wants and puts them with Xlib. For
 * turns each channel mask into a shift and a maximum; Put then cuts each damaged area to the view
 * and splits it into strips, which PutStrip converts and sends. The strips share the scratch
 * buffers pixels_ and row_. The X11Link is held by reference and must outlive the image, whose
 * destructor frees the graphics context through it.
 */
#include "win16/backend/x11/x11_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace win16::native {
namespace {

// Counts the zero bits below the mask: 0xF800 gives 11. A zero mask gives 0, as the loop must not
// shift it for ever.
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
        // With the mask 0x07E0 the shift is 5 and max is 63. The mask's bits must be contiguous
        // for max to be the channel's highest value.
        channel->max = static_cast<uint32_t>(mask >> channel->shift);
    }
    image->visual_ = v;
    image->depth_ = a.depth;
    // One pixel without data, made only to learn whether Xlib can build an image of this depth. A
    // failure can be explained here, while PutStrip could only return without drawing.
    XImage* probe = XCreateImage(d, v, static_cast<unsigned>(a.depth), ZPixmap, 0, nullptr, 1, 1, 32, 0);
    if (!probe) {
        whyNot = "Xlib makes no image for the display's depth";
        return nullptr;
    }
    XDestroyImage(probe);
    image->gc_ = XCreateGC(d, window, 0, nullptr);
    // A colour map of our own shows right only while it is installed; with
    // no window manager to do it, the saver does.
    XInstallColormap(d, a.colormap);
    return image;
}

X11Image::~X11Image() {
    // Null when For gave up at the probe, after the object was made but before its context was.
    if (gc_) XFreeGC(x11_.Connection(), gc_);
}

unsigned long X11Image::PixelOf(uint32_t rgb) const {
    auto scale = [](uint32_t value, const Channel& c) {
        // Scales 0..255 to 0..max, rounding to the nearest: with max 31, 128 gives (3968 + 127) /
        // 255 = 16, and 255 gives 31.
        return static_cast<unsigned long>((value * c.max + 127) / 255) << c.shift;
    };
    return scale((rgb >> 16) & 0xFF, red_) | scale((rgb >> 8) & 0xFF, green_) | scale(rgb & 0xFF, blue_);
}

void X11Image::PutStrip(const ScreenView& screen, const IRect& r) {
    Display* d = x11_.Connection();
    XImage* image = XCreateImage(d, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()), 32, 0);
    if (!image) return;
    // Xlib worked out bytes_per_line with rows padded to 32 bits, so it can exceed the pixels' own
    // size: three 16-bit pixels take 8 bytes, not 6.
    pixels_.resize(static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(r.Height()));
    image->data = pixels_.data();
    // What lies beyond the screen shows black.
    IRect onScreen = r.Intersect(IRect::FromSize(0, 0, screen.size.width, screen.size.height));
    row_.resize(static_cast<size_t>(r.Width()));
    uint32_t lastRgb = 0;
    unsigned long lastPixel = PixelOf(0);
    for (int y = r.top; y < r.bottom; ++y) {
        std::fill(row_.begin(), row_.end(), 0u);
        if (y >= onScreen.top && y < onScreen.bottom)
            screen.ReadRow(y, onScreen.left, onScreen.right, row_.data() + (onScreen.left - r.left));
        for (int x = 0; x < r.Width(); ++x) {
            // The top byte is dropped so that words of equal colour compare equal; a run of one
            // colour is then converted only once.
            uint32_t rgb = row_[static_cast<size_t>(x)] & 0xFFFFFF;
            if (rgb != lastRgb) {
                lastRgb = rgb;
                lastPixel = PixelOf(rgb);
            }
            XPutPixel(image, x, y - r.top, lastPixel);
        }
    }
    // The view's top left corner is the window's origin: with a view starting at x = 1920, a strip
    // at 2000 lands at 80.
    XPutImage(d, window_, gc_, image, 0, 0, r.left - view_.left, r.top - view_.top, static_cast<unsigned>(r.Width()),
              static_cast<unsigned>(r.Height()));
    // XDestroyImage frees the data along with the image, so the pointer is cleared first or the
    // vector's memory would be freed under it.
    image->data = nullptr;   // ours, kept in pixels_ for the next strip
    XDestroyImage(image);
}

void X11Image::Put(const ScreenView& screen, std::span<const IRect> damage, bool whole) {
    // A strip at a time, of at most this many pixels: the scratch stays small
    // however much is damaged.
    constexpr int64_t kStripPixels = 64 * 1024;
    const IRect all[] = {view_};
    if (whole) damage = all;
    for (const IRect& area : damage) {
        IRect r = area.Intersect(view_);
        if (r.Empty()) continue;
        // A strip 1920 wide gets 65536 / 1920 = 34 rows, and one wider than 65536 still gets one.
        // The empty test above keeps the width from being zero here.
        const int rows = static_cast<int>(std::max<int64_t>(1, kStripPixels / r.Width()));
        for (int top = r.top; top < r.bottom; top += rows)
            PutStrip(screen, {r.left, top, r.right, std::min(top + rows, r.bottom)});
    }
    // Sent when the backend next waits, as everything else it asks for.
}

}  // namespace win16::native
