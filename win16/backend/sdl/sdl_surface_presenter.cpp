#include "win16/backend/sdl/sdl_surface_presenter.h"

#include "win16/backend/native/native_windows.h"

namespace win16::native {
namespace {

// Surfaces in the layout the screen is read in take its rows as they come;
// any other layout is converted.
bool SameLayoutAsScreen(const SDL_Surface* s) {
    return s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000 && s->format->Gmask == 0x0000FF00 &&
           s->format->Bmask == 0x000000FF;
}

}  // namespace

void SdlSurfacePresenter::Put(const ScreenView& screen, std::span<const IRect> damage, bool whole) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) CannotShowWindow(SDL_GetError());
    IRect view{view_.left, view_.top, view_.left + surface->w, view_.top + surface->h};
    IRect shown = view.Intersect(IRect::FromSize(0, 0, screen.size.width, screen.size.height));
    const IRect all[] = {shown};
    if (whole) {
        damage = all;
        // What lies beyond the screen (the displays grew since it was made).
        if (shown != view) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    grouper_.Group(damage, shown, {view.left, view.top}, patches_);
    // The surface is the record of what the window shows: what is damaged
    // is copied into it (converted), and each patch is sent as its bounds.
    const bool same = SameLayoutAsScreen(surface);
    const int bytesPerPixel = surface->format->BytesPerPixel;
    for (const Patch& p : patches_)
        for (const IRect& piece : p.pieces) {
            const int width = piece.Width();
            if (!same && row_.size() < static_cast<size_t>(width)) row_.resize(static_cast<size_t>(width));
            for (int y = piece.top; y < piece.bottom; ++y) {
                auto* to = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + piece.left * bytesPerPixel;
                if (same) {
                    screen.ReadRow(y + view.top, piece.left + view.left, piece.right + view.left,
                                   reinterpret_cast<uint32_t*>(to));
                    continue;
                }
                screen.ReadRow(y + view.top, piece.left + view.left, piece.right + view.left, row_.data());
                SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_RGB888, row_.data(), width * 4, surface->format->format, to,
                                  surface->pitch);
            }
        }
    rects_.clear();
    if (whole) {
        rects_.push_back({0, 0, surface->w, surface->h});
    } else {
        for (const Patch& p : patches_) rects_.push_back({p.bounds.left, p.bounds.top, p.bounds.Width(), p.bounds.Height()});
    }
    if (rects_.empty()) return;
    for (const SDL_Rect& r : rects_) sent_.pixels += static_cast<uint64_t>(r.w) * static_cast<uint64_t>(r.h);
    sent_.puts += rects_.size();
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

}  // namespace win16::native
