// The saver's screen drawn by the X server itself: solid fills become
// FillRectangles and bitmap copies CopyArea from a pixmap, uploaded once
// and kept while the bitmap's generation holds. Requests go to every saver
// window under them, in the order asked, on the connection's one buffer,
// which the wait sends before it sleeps; what the client puts through its
// presenters lands in the same order.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "win16/backend.h"
#include "win16/geometry.h"

typedef struct _XDisplay Display;
typedef unsigned long XID;
typedef struct _XGC* GC;

namespace win16::native {

class X11ServerDrawing final : public ServerScreen {
public:
    // Sends damage of the screen through the windows' presenters.
    using PutDamage = std::function<void(const ScreenView& screen, std::span<const IRect> damage)>;

    // `visual` and `depth` are the windows'.
    X11ServerDrawing(Display* display, void* visual, int depth, PutDamage put)
        : display_(display), visual_(visual), depth_(depth), put_(std::move(put)) {}
    ~X11ServerDrawing() override;
    X11ServerDrawing(const X11ServerDrawing&) = delete;
    X11ServerDrawing& operator=(const X11ServerDrawing&) = delete;

    // The saver windows the requests draw on, each showing `view` of the
    // screen; none stops the drawing (the pixmaps kept stay).
    struct Place {
        XID window = 0;
        IRect view;
    };
    void Serve(std::vector<Place> windows) {
        Send();
        windows_ = std::move(windows);
    }
    // The display may draw at all: its windows take the screen's 0x00RRGGBB
    // words as they are.
    void Allow(bool can) { allowed_ = can; }

    bool Draws() override { return allowed_ && !windows_.empty(); }
    void Put(const ScreenView& screen, std::span<const IRect> damage) override {
        Send();
        put_(screen, damage);
    }
    void Fill(std::span<const IRect> rects, uint32_t colour) override;
    void Copy(const ServerBitmap& bitmap, IPoint offset, std::span<const IRect> rects) override;
    bool Read(const IRect& area, uint32_t* out) override;
    void Forget(uint64_t bitmapId) override;

    // The copies held back go out; before the connection is sent.
    void Send();

    // For the benchmark's count: pixels the server was asked to draw.
    int64_t PixelsDrawn() const { return pixels_; }
    int64_t PixelsUploaded() const { return uploaded_; }

private:
    // A copy not sent yet: a fill that covers it next takes its place.
    struct HeldCopy {
        XID window = 0;
        XID pixmap = 0;
        int sx = 0, sy = 0;
        IRect on;   // window coordinates
    };
    struct Kept {
        uint64_t generation = 0;
        XID pixmap = 0;
    };
    // The pixmap holding `bitmap` as it is now, uploaded when it is not.
    XID PixmapOf(const ServerBitmap& bitmap);
    GC Gc();

    Display* display_;
    void* visual_;
    int depth_;
    PutDamage put_;
    bool allowed_ = false;
    std::vector<Place> windows_;
    std::unordered_map<uint64_t, Kept> pixmaps_;
    std::vector<HeldCopy> held_;
    GC gc_ = nullptr;
    uint32_t foreground_ = 0;
    bool foregroundSet_ = false;
    int64_t pixels_ = 0;
    int64_t uploaded_ = 0;
};

// `screen` (screen coordinates) on a window showing `view` of the screen:
// the one mapping of every request, clipped to the window.
IRect OnWindow(const IRect& screen, const IRect& view);

}  // namespace win16::native
