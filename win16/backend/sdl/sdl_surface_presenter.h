// Showing a window through SDL's surface of it, which is the record of what
// it shows: what is damaged is copied into the surface (converted where its
// layout is not the screen's), and each patch is sent as its bounds.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "win16/backend/native/damage_patches.h"
#include "win16/backend/native/presenter.h"

namespace win16::native {

// What the windows' presenters sent, for WIN16_PRESENT_COUNT (see
// docs/benchmarks.md).
struct SentCount {
    uint64_t pixels = 0;
    uint64_t puts = 0;
};

class SdlSurfacePresenter final : public Presenter {
public:
    // `window` shows `view` (screen coordinates); `sent` outlives this.
    SdlSurfacePresenter(SDL_Window* window, const IRect& view, SentCount& sent)
        : window_(window), view_(view), sent_(sent) {}

    void Put(const ScreenView& screen, std::span<const IRect> damage, bool whole) override;
    void MoveTo(const IRect& view) override { view_ = view; }

private:
    SDL_Window* window_;
    IRect view_;
    SentCount& sent_;
    // Scratch, kept to avoid reallocating.
    PatchGrouper grouper_;
    std::vector<Patch> patches_;
    std::vector<uint32_t> row_;
    std::vector<SDL_Rect> rects_;
};

}  // namespace win16::native
