#include "win16/backend/sdl/x11_shm_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <vector>

namespace win16::sdl {
namespace {

// Past this many pieces a patch is sent whole: the clip list would cost
// more than the pixels between them.
constexpr size_t kMostPieces = 4096;

bool attachFailed = false;
int OnAttachError(Display*, XErrorEvent*) {
    attachFailed = true;
    return 0;
}

}  // namespace

struct X11ShmImage::Parts {
    Display* display = nullptr;
    XID window = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool attached = false;
    std::vector<XRectangle> clip;

    ~Parts() {
        if (attached) XShmDetach(display, &segment);
        if (gc) XFreeGC(display, gc);
        // The one wait at the end: once it returns, the server has let the
        // segment go and done all asked before (the windows are gone and
        // the screen given back) before the process goes on to end.
        if (attached) XSync(display, False);
        if (image) {
            image->data = nullptr;   // the segment's, not Xlib's to free
            XDestroyImage(image);
        }
        if (segment.shmaddr) shmdt(segment.shmaddr);
    }
};

std::unique_ptr<X11ShmImage> X11ShmImage::Make(Display* display, XID window, ISize size) {
    if (!display || !window || size.width <= 0 || size.height <= 0 || !XShmQueryExtension(display)) return nullptr;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return nullptr;
    const Visual* v = attributes.visual;
    if (v->red_mask != 0xFF0000 || v->green_mask != 0x00FF00 || v->blue_mask != 0x0000FF) return nullptr;

    auto parts = std::make_unique<Parts>();
    parts->display = display;
    parts->window = window;
    parts->image = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                                   nullptr, &parts->segment, static_cast<unsigned>(size.width),
                                   static_cast<unsigned>(size.height));
    if (!parts->image) return nullptr;
    if (parts->image->bits_per_pixel != 32 || parts->image->byte_order != LSBFirst ||
        parts->image->bytes_per_line % 4 != 0)
        return nullptr;
    size_t bytes = static_cast<size_t>(parts->image->bytes_per_line) * static_cast<size_t>(size.height);
    parts->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (parts->segment.shmid < 0) return nullptr;
    void* at = shmat(parts->segment.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
        shmctl(parts->segment.shmid, IPC_RMID, nullptr);
        return nullptr;
    }
    parts->segment.shmaddr = parts->image->data = static_cast<char*>(at);
    parts->segment.readOnly = True;
    // The one round trip: whether the server could attach the segment.
    attachFailed = false;
    auto previous = XSetErrorHandler(OnAttachError);
    bool sent = XShmAttach(display, &parts->segment);
    XSync(display, False);
    XSetErrorHandler(previous);
    // Gone once both sides let go of it, however the process ends.
    shmctl(parts->segment.shmid, IPC_RMID, nullptr);
    if (!sent || attachFailed) return nullptr;
    parts->attached = true;
    parts->gc = XCreateGC(display, window, 0, nullptr);
    // The window is mapped already: it turns black at once, not at the
    // first expose.
    XSetWindowBackground(display, window, BlackPixel(display, DefaultScreen(display)));
    XClearWindow(display, window);
    return std::unique_ptr<X11ShmImage>(new X11ShmImage(std::move(parts)));
}

X11ShmImage::X11ShmImage(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
X11ShmImage::~X11ShmImage() = default;

Framebuffer X11ShmImage::Pixels(const IRect& view) const {
    const XImage* image = parts_->image;
    return {reinterpret_cast<uint32_t*>(image->data), image->bytes_per_line / 4,
            IRect::FromSize(view.left, view.top, image->width, image->height)};
}

void X11ShmImage::Put(std::span<const Patch> patches) {
    Parts& p = *parts_;
    for (const Patch& patch : patches) {
        const IRect& b = patch.bounds;
        if (b.Empty()) continue;
        if (patch.pieces.empty() || patch.pieces.size() > kMostPieces) {
            XSetClipMask(p.display, p.gc, None);
        } else {
            p.clip.clear();
            for (const IRect& r : patch.pieces)
                p.clip.push_back({static_cast<short>(r.left), static_cast<short>(r.top),
                                  static_cast<unsigned short>(r.Width()), static_cast<unsigned short>(r.Height())});
            XSetClipRectangles(p.display, p.gc, 0, 0, p.clip.data(), static_cast<int>(p.clip.size()), Unsorted);
        }
        XShmPutImage(p.display, p.window, p.gc, p.image, b.left, b.top, b.left, b.top,
                     static_cast<unsigned>(b.Width()), static_cast<unsigned>(b.Height()), False);
    }
    XFlush(p.display);
}

void X11ShmImage::PutAll() {
    const Patch whole{IRect::FromSize(0, 0, parts_->image->width, parts_->image->height), {}};
    Put({&whole, 1});
}

}  // namespace win16::sdl
