// Showing a window through the staging segment it shares with every other
// window of the connection (x11_shm_staging.h): the damage grouped into
// patches, each read into the segment and put from there.
#pragma once

#include <vector>

#include "win16/backend/native/damage_patches.h"
#include "win16/backend/native/presenter.h"
#include "win16/backend/x11/x11_shm_staging.h"

namespace win16::native {

class X11StagedPresenter final : public Presenter {
public:
    // `staging` has adopted `window` and outlives this.
    X11StagedPresenter(X11ShmStaging& staging, XID window, const IRect& view)
        : staging_(staging), window_(window), view_(view) {}

    void Put(const ScreenView& screen, std::span<const IRect> damage, bool whole) override;
    void MoveTo(const IRect& view) override { view_ = view; }

private:
    X11ShmStaging& staging_;
    XID window_;
    IRect view_;
    // Scratch, kept to avoid reallocating.
    PatchGrouper grouper_;
    std::vector<Patch> patches_;
    std::vector<IRect> together_;   // a present's pieces of all patches, top to bottom
};

}  // namespace win16::native
