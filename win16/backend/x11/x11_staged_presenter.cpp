/*
 * Groups the damage into patches and stages them at once, both from the view's corner.
 */
#include "win16/backend/x11/x11_staged_presenter.h"

namespace win16::native {

void X11StagedPresenter::Put(const ScreenView& screen, std::span<const IRect> damage, bool whole) {
    // Clipped, so a view reaching past the screen reads no pixels outside it.
    const IRect all[] = {view_.Intersect(IRect::FromSize(0, 0, screen.size.width, screen.size.height))};
    if (whole) damage = all;
    grouper_.Group(damage, view_, {view_.left, view_.top}, patches_, &together_);
    staging_.Put(window_, screen, {view_.left, view_.top}, patches_, together_);
}

}  // namespace win16::native
