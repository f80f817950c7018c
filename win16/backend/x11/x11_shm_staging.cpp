#include "win16/backend/x11/x11_shm_staging.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace win16::native {
namespace {

// Past this many pieces a patch is sent whole: the clip list would cost
// more than the pixels between them.
constexpr size_t kMostPieces = 4096;

bool attachFailed = false;
int OnAttachError(Display*, XErrorEvent*) {
    attachFailed = true;
    return 0;
}

bool RgbWords(const Visual* v) { return v->red_mask == 0xFF0000 && v->green_mask == 0x00FF00 && v->blue_mask == 0x0000FF; }

}  // namespace

struct X11ShmStaging::Parts {
    Display* display = nullptr;
    int depth = 0;
    GC gc = nullptr;
    XImage* image = nullptr;   // a header only: each put points it into the segment
    XShmSegmentInfo segment{};
    bool attached = false;
    size_t capacity = 0;    // in pixels
    size_t next = 0;        // the first free pixel
    // The segment in two halves. Per half: the request number of the
    // latest put from it, and whether the current pass has reached it.
    unsigned long lastPutFrom[2] = {0, 0};
    bool reached[2] = {false, false};
    bool clipped = false;
    std::vector<XRectangle> clip;

    uint32_t* Room(size_t offset) const { return reinterpret_cast<uint32_t*>(segment.shmaddr) + offset; }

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

std::unique_ptr<X11ShmStaging> X11ShmStaging::Make(Display* display, XID window, size_t bytes) {
    if (!display || !window || bytes < sizeof(uint32_t) || !XShmQueryExtension(display)) return nullptr;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || !RgbWords(attributes.visual)) return nullptr;

    auto parts = std::make_unique<Parts>();
    parts->display = display;
    parts->depth = attributes.depth;
    parts->image = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                                   nullptr, &parts->segment, 1, 1);
    if (!parts->image || parts->image->bits_per_pixel != 32 || parts->image->byte_order != LSBFirst) return nullptr;
    parts->capacity = bytes / sizeof(uint32_t);
    parts->segment.shmid = shmget(IPC_PRIVATE, parts->capacity * sizeof(uint32_t), IPC_CREAT | 0600);
    if (parts->segment.shmid < 0) return nullptr;
    void* at = shmat(parts->segment.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
        shmctl(parts->segment.shmid, IPC_RMID, nullptr);
        return nullptr;
    }
    parts->segment.shmaddr = static_cast<char*>(at);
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
    return std::unique_ptr<X11ShmStaging>(new X11ShmStaging(std::move(parts)));
}

X11ShmStaging::X11ShmStaging(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
X11ShmStaging::~X11ShmStaging() = default;

bool X11ShmStaging::Adopt(XID window) {
    Display* d = parts_->display;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d, window, &attributes) || attributes.depth != parts_->depth ||
        !RgbWords(attributes.visual))
        return false;
    // The window is mapped already: it turns black at once, not at the
    // first expose.
    XSetWindowBackground(d, window, BlackPixel(d, DefaultScreen(d)));
    XClearWindow(d, window);
    return true;
}

size_t X11ShmStaging::Take(size_t pixels, bool& askDone) {
    Parts& p = *parts_;
    if (p.next + pixels > p.capacity) {
        p.next = 0;
        p.reached[0] = p.reached[1] = false;
    }
    const size_t offset = p.next;
    p.next += pixels;
    // Reaching a half again overwrites what earlier puts sent from it: the
    // server must have read them. The put that reached the other half asked
    // to be told when it was done, half a pass ago, and the server has
    // nearly always said so since (with everything before it); should it
    // not have, one wait.
    const size_t half = p.capacity / 2;
    for (int h : {0, 1}) {
        const bool touches = h == 0 ? offset < half : offset + pixels > half;
        if (!touches || p.reached[h]) continue;
        p.reached[h] = true;
        askDone = true;
        if (LastKnownRequestProcessed(p.display) < p.lastPutFrom[h]) {
            XSync(p.display, False);
            ++waits_;
        }
    }
    return offset;
}

void X11ShmStaging::PutOne(XID window, const ScreenView& screen, IPoint origin, const Patch& patch) {
    Parts& p = *parts_;
    const IRect& b = patch.bounds;
    const size_t pixels = static_cast<size_t>(b.Width()) * static_cast<size_t>(b.Height());
    bool askDone = false;
    const size_t offset = Take(pixels, askDone);
    uint32_t* room = p.Room(offset);
    StagePatch(screen, origin, patch, room);
    // The request carries the offset of image->data in the segment and the
    // image's width: the header is pointed at this patch's room.
    p.image->width = b.Width();
    p.image->height = b.Height();
    p.image->bytes_per_line = b.Width() * 4;
    p.image->data = reinterpret_cast<char*>(room);
    const unsigned long request = NextRequest(p.display);
    const size_t half = p.capacity / 2;
    if (offset < half) p.lastPutFrom[0] = request;
    if (offset + pixels > half) p.lastPutFrom[1] = request;
    // A put that reaches a half asks for the server's word once done (an
    // event, sent as the server carries out the present anyway): by the
    // time the other half is reached again, it has come.
    XShmPutImage(p.display, window, p.gc, p.image, 0, 0, b.left, b.top, static_cast<unsigned>(b.Width()),
                 static_cast<unsigned>(b.Height()), askDone ? True : False);
    pixels_ += patch.Pixels();
    ++puts_;
}

void X11ShmStaging::ClipTo(std::span<const IRect> pieces) {
    Parts& p = *parts_;
    bands_.clear();
    clipBands_.Build(pieces, bands_);
    p.clip.clear();
    for (const IRect& r : bands_)
        p.clip.push_back({static_cast<short>(r.left), static_cast<short>(r.top), static_cast<unsigned short>(r.Width()),
                          static_cast<unsigned short>(r.Height())});
    XSetClipRectangles(p.display, p.gc, 0, 0, p.clip.data(), static_cast<int>(p.clip.size()), YXBanded);
    p.clipped = true;
}

void X11ShmStaging::Unclip() {
    Parts& p = *parts_;
    if (p.clipped) XSetClipMask(p.display, p.gc, None);
    p.clipped = false;
}

void X11ShmStaging::Put(XID window, const ScreenView& screen, IPoint origin, std::span<const Patch> patches,
                        std::span<const IRect> together) {
    // Patches are sent as they come, unless one is larger than the segment
    // or has too many pieces: then all go in parts.
    const int64_t room = int64_t(parts_->capacity);
    auto fits = [&](const Patch& p) {
        return p.pieces.size() <= kMostPieces && int64_t(p.bounds.Width()) * p.bounds.Height() <= room;
    };
    std::span<const Patch> sent = patches;
    if (!std::all_of(patches.begin(), patches.end(), fits)) {
        tiles_.clear();
        for (const Patch& patch : patches) {
            if (patch.pieces.size() > kMostPieces) SplitToFit({patch.bounds, {patch.bounds}}, room, tiles_);
            else SplitToFit(patch, room, tiles_);
        }
        sent = tiles_;
        together = {};   // a patch sent whole is clipped to its bounds, not its pieces
    }
    if (sent.empty()) return;
    auto whole = [](const Patch& p) { return p.pieces.size() == 1 && p.pieces.front() == p.bounds; };
    if (sent.size() == 1 && whole(sent.front())) {
        Unclip();
    } else if (!together.empty() && BoundsApart(sent)) {
        ClipTo(together);
    } else if (BoundsApart(sent)) {
        // One clip for all the puts of the present: each writes only the
        // pieces within its bounds, where no other's lie. Top to bottom, as
        // banding goes fastest: each patch's pieces come so, and are merged
        // into the others'.
        pieces_.clear();
        auto byTop = [](const IRect& a, const IRect& b) { return a.top < b.top; };
        for (const Patch& patch : sent) {
            const auto from = static_cast<std::ptrdiff_t>(pieces_.size());
            pieces_.insert(pieces_.end(), patch.pieces.begin(), patch.pieces.end());
            if (!std::is_sorted(pieces_.begin() + from, pieces_.end(), byTop))
                std::stable_sort(pieces_.begin() + from, pieces_.end(), byTop);
            if (from == 0) continue;
            merged_.clear();
            std::merge(pieces_.begin(), pieces_.begin() + from, pieces_.begin() + from, pieces_.end(),
                       std::back_inserter(merged_), byTop);
            pieces_.swap(merged_);
        }
        ClipTo(pieces_);
    } else {
        // Bounds that overlap: each put is clipped to its own pieces.
        for (const Patch& patch : sent) {
            if (whole(patch)) Unclip();
            else ClipTo(patch.pieces);
            PutOne(window, screen, origin, patch);
        }
        return;
    }
    for (const Patch& patch : sent) PutOne(window, screen, origin, patch);
    // No flush: the backend sends what Xlib holds before it next waits, and
    // a flush would read the connection too, finding nothing.
}

}  // namespace win16::native
