// Sending the screen's damage to native windows through one small segment of
// memory shared with the X server, per connection. Each patch is read from
// the screen into the next free stretch of the segment and put from there,
// clipped to its pieces; the stretches follow one another, and when the
// segment is used up it starts over, once the server has read all that was
// put from it. No window keeps a picture of its own: the screen is the one
// record of what the windows show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "win16/backend/native/clip_bands.h"
#include "win16/backend/native/damage_patches.h"

typedef struct _XDisplay Display;
typedef unsigned long XID;

namespace win16::native {

// Room for an eighth of a 1920 × 1080 screen at once: the changes of many
// steps of the animation between two waits for the server.
inline constexpr size_t kStagingBytes = size_t(1) << 20;

class X11ShmStaging {
public:
    // Null when the server cannot share memory with us (another machine,
    // no MIT-SHM) or `window`'s pixels are not 0x00RRGGBB words; windows are
    // then shown through images of their own (x11_image.h). `window` is the
    // first to be served.
    static std::unique_ptr<X11ShmStaging> Make(Display* display, XID window, size_t bytes = kStagingBytes);
    ~X11ShmStaging();
    X11ShmStaging(const X11ShmStaging&) = delete;
    X11ShmStaging& operator=(const X11ShmStaging&) = delete;

    // Whether `window` can be served (pixels of the same layout); if so its
    // background becomes black, which is what it is taken to show at first
    // and after it lost its contents.
    bool Adopt(XID window);

    // Sends the patches (window coordinates) of the screen to `window`,
    // whose (0, 0) is the screen's `origin`. `together`, when not empty, is
    // every patch's pieces in one list, top to bottom (as PatchGrouper::Group
    // gives them): the present's clip is made from it as it is.
    void Put(XID window, const ScreenView& screen, IPoint origin, std::span<const Patch> patches,
             std::span<const IRect> together = {});

    // For the benchmark's count, and to see the segment start over.
    int64_t PixelsSent() const { return pixels_; }
    int64_t Puts() const { return puts_; }
    int64_t Waits() const { return waits_; }

private:
    struct Parts;
    explicit X11ShmStaging(std::unique_ptr<Parts> parts);
    // The offset, in pixels, of room for `pixels` in the segment; `askDone`
    // is set when the put from there is the first to reach a half.
    size_t Take(size_t pixels, bool& askDone);
    void PutOne(XID window, const ScreenView& screen, IPoint origin, const Patch& patch);
    // The puts that follow write only inside `pieces`.
    void ClipTo(std::span<const IRect> pieces);
    void Unclip();

    std::unique_ptr<Parts> parts_;
    // Scratch, kept to avoid reallocating.
    std::vector<Patch> tiles_;
    std::vector<IRect> pieces_, merged_, bands_;
    ClipBands clipBands_;
    int64_t pixels_ = 0;
    int64_t puts_ = 0;
    int64_t waits_ = 0;
};

}  // namespace win16::native
