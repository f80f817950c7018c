// The win16 screen at a whole-number scale: each pixel repeated as a square
// of factor × factor, its colour (or palette index) unchanged, so that text
// stays one-bit and the 16 colours stay the only ones. Only what the damage
// names is scaled again; the presenters then send it as they send any
// screen, in device pixels.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "win16/backend.h"
#include "win16/backend/native/display_scale.h"
#include "win16/backend/native/native_windows.h"

namespace win16::native {

class ScaledScreen {
public:
    explicit ScaledScreen(int factor) : factor_(factor) {}

    // The scaled screen, made current where `damage` (win16 pixels) names,
    // and the damage in device pixels, in `deviceDamage`. The whole is made
    // again when the screen's size or form changed. The view returned lives
    // until the next call; its palette is `screen`'s own.
    ScreenView Scale(const ScreenView& screen, std::span<const IRect> damage, std::vector<IRect>& deviceDamage);

    // Presents the screen to `windows` scaled: its pixels, its damage and
    // the top-level windows' rectangles.
    void PresentTo(NativeWindows& windows, const ScreenView& screen, std::span<const IRect> damage,
                   const PresentInfo& info, uint64_t nowMs);

    int Factor() const { return factor_; }

private:
    template <typename Pixel>
    void ScaleRect(std::span<const Pixel> from, std::vector<Pixel>& to, const IRect& r);

    int factor_;
    ISize size_;   // of the win16 screen last scaled
    bool indexed_ = false;
    std::vector<uint8_t> indices_;
    std::vector<uint32_t> pixels_;
    // Scratch, kept to avoid reallocating.
    std::vector<IRect> damage_;
    std::vector<TopLevelWindow> windows_;
};

}  // namespace win16::native
