/*
 * Enlarges the screen by a whole factor into buffers kept between calls, so a call need only redo
 * the damaged parts. Scale picks the palette or direct-colour buffer, remakes it when size or form
 * changed, and runs ScaleRect on each damaged rectangle clipped to the screen. PresentTo calls
 * Scale first, then hands the view, the scaled damage and the scaled window rectangles to the
 * native windows.
 */
#include "win16/backend/native/scaled_screen.h"

#include <algorithm>

namespace win16::native {

// Does no clipping of its own: `r` must lie within the screen, and size_ must already be that of
// `from`, whose rows follow each other without padding.
template <typename Pixel>
void ScaledScreen::ScaleRect(std::span<const Pixel> from, std::vector<Pixel>& to, const IRect& r) {
    const size_t width = static_cast<size_t>(size_.width);
    const size_t deviceWidth = width * static_cast<size_t>(factor_);
    const size_t span = static_cast<size_t>(r.Width()) * static_cast<size_t>(factor_);
    for (int y = r.top; y < r.bottom; ++y) {
        const Pixel* in = from.data() + static_cast<size_t>(y) * width;
        // With width 10 and factor 3, pixel (2, 1) starts at 1 * 3 * 30 + 2 * 3 = 96, which is
        // column 6 of device row 3.
        Pixel* first = to.data() + static_cast<size_t>(y) * static_cast<size_t>(factor_) * deviceWidth +
                       static_cast<size_t>(r.left) * static_cast<size_t>(factor_);
        Pixel* out = first;
        for (int x = r.left; x < r.right; ++x) out = std::fill_n(out, factor_, in[x]);
        // The other rows of the square are the first one again.
        for (int repeat = 1; repeat < factor_; ++repeat) std::copy_n(first, span, first + repeat * deviceWidth);
    }
}

ScreenView ScaledScreen::Scale(const ScreenView& screen, std::span<const IRect> damage,
                               std::vector<IRect>& deviceDamage) {
    const IRect bounds = IRect::FromSize(0, 0, screen.size.width, screen.size.height);
    const bool indexed = !screen.palette.empty();
    // Old contents are of use only while both the row length and the pixel type stay the same.
    const bool remade = screen.size != size_ || indexed != indexed_;
    const size_t devicePixels = static_cast<size_t>(screen.size.width) * static_cast<size_t>(screen.size.height) *
                                static_cast<size_t>(factor_) * static_cast<size_t>(factor_);
    if (remade) {
        size_ = screen.size;
        indexed_ = indexed;
        if (indexed) {
            indices_.assign(devicePixels, 0);
            pixels_.clear();
        } else {
            pixels_.assign(devicePixels, 0);
            indices_.clear();
        }
    }
    const IRect all[] = {bounds};
    deviceDamage.clear();
    // A remade buffer holds only zeros, so the whole screen is scaled into it, however small the
    // damage.
    for (const IRect& d : remade ? std::span<const IRect>(all) : damage) {
        IRect r = d.Intersect(bounds);
        if (r.Empty()) continue;
        if (indexed)
            ScaleRect(screen.indices, indices_, r);
        else
            ScaleRect(screen.pixels, pixels_, r);
        if (!remade) deviceDamage.push_back(Scaled(r, factor_));
    }
    // A screen made again is shown whole only where it was damaged: the
    // windows show what they showed, and the damage says what changed.
    if (remade)
        for (const IRect& d : damage)
            if (IRect r = d.Intersect(bounds); !r.Empty())
                deviceDamage.push_back(Scaled(r, factor_));
    const ISize deviceSize{screen.size.width * factor_, screen.size.height * factor_};
    if (indexed) return ScreenView{deviceSize, {}, indices_, screen.palette};
    return ScreenView{deviceSize, pixels_, {}, {}};
}

void ScaledScreen::PresentTo(NativeWindows& windows, const ScreenView& screen, std::span<const IRect> damage,
                             const PresentInfo& info, uint64_t nowMs) {
    const ScreenView device = Scale(screen, damage, damage_);
    windows_.assign(info.windows.begin(), info.windows.end());
    for (TopLevelWindow& w : windows_) w.rect = Scaled(w.rect, factor_);
    PresentInfo scaled = info;
    scaled.windows = windows_;
    windows.Present(device, damage_, scaled, nowMs);
}

}  // namespace win16::native
