// Showing the screen in a window whose pixels are not 0x00RRGGBB words (a
// 16- or 30-bit display, an 8-bit one of three-three-two colour), or on a
// server that shares no memory with us: the pixels are converted for the
// window's visual through its channel masks, and put with Xlib a strip at a
// time. Any TrueColor or DirectColor visual can be served so.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "win16/backend.h"
#include "win16/backend/native/presenter.h"
#include "win16/backend/x11/x11_link.h"

typedef struct _XGC* GC;

namespace win16::native {

class X11Image final : public Presenter {
public:
    // For `window` showing `view` (screen coordinates); null, with the
    // reason in `whyNot`, when its visual has no channel masks.
    static std::unique_ptr<X11Image> For(const X11Link& x11, XID window, const IRect& view, const char*& whyNot);
    ~X11Image() override;
    X11Image(const X11Image&) = delete;
    X11Image& operator=(const X11Image&) = delete;

    // Converts and puts what `damage` names (all of the view when `whole`).
    void Put(const ScreenView& screen, std::span<const IRect> damage, bool whole) override;
    void MoveTo(const IRect& view) override { view_ = view; }

private:
    struct Channel {
        int shift = 0;    // of the lowest bit of the mask
        uint32_t max = 0;   // the mask shifted down
    };
    X11Image(const X11Link& x11, XID window, const IRect& view) : x11_(x11), window_(window), view_(view) {}
    unsigned long PixelOf(uint32_t rgb) const;
    // Converts and puts `r` (screen coordinates, within the view).
    void PutStrip(const ScreenView& screen, const IRect& r);

    const X11Link& x11_;
    XID window_;
    IRect view_;
    void* visual_ = nullptr;   // the window's Visual (Xlib stays out of headers)
    int depth_ = 0;
    GC gc_ = nullptr;
    Channel red_, green_, blue_;
    // Scratch for one strip at a time: no picture of the window is kept.
    std::vector<char> pixels_;
    std::vector<uint32_t> row_;
};

}  // namespace win16::native
