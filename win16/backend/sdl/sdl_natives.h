// The native windows through SDL's video, on displays other than X11: each
// shows its part of the screen through SDL's surface of it
// (sdl_surface_presenter.h). In saver mode SDL's own grabs hold the input.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win16/backend/native/native_windows.h"
#include "win16/backend/native/presenter.h"
#include "win16/backend/sdl/sdl_surface_presenter.h"

namespace win16::native {

class SdlNatives final : public NativeSystem {
public:
    // `title` names the saver's windows; `origin` is the global position of
    // the screen's (0, 0).
    SdlNatives(std::string title, IPoint origin) : title_(std::move(title)), origin_(origin) {}
    ~SdlNatives() override;

    Handle Make(const IRect& view, NativeRole role, const NativeLabel& label) override;
    void Relabel(Handle window, const NativeLabel& label) override;
    void Move(Handle window, const IRect& view) override;
    void Destroy(Handle window) override;
    void Show(Handle window, const ScreenView& screen, std::span<const IRect> damage, NativeFill fill) override;
    void Raise(std::span<const Handle> frontToBack) override;
    void Focus(Handle window) override;
    bool HasFocus() override;
    void HideCursor(bool hidden) override;
    void Hold(std::span<const Handle> windows, uint64_t nowMs) override;
    void LetGo() override {}
    // SDL drops the events of a window it no longer knows: keys typed into
    // a window that goes are read first.
    void BeforeDestroying() override { SDL_PumpEvents(); }

    // Where window `windowId`'s (0, 0) lies on the screen, or nothing for a
    // window that is not ours.
    std::optional<IPoint> ScreenOffset(Uint32 windowId) const;
    // Shows a window again after the display lost its contents.
    void ShowAgain(Uint32 windowId);

private:
    struct Native {
        SDL_Window* window = nullptr;
        IRect view;
        std::unique_ptr<Presenter> presenter;
    };

    std::string title_;
    IPoint origin_;
    std::map<Handle, Native> windows_;
    Handle nextHandle_ = 1;
    ScreenView lastScreen_;
    SentCount sent_;
};

}  // namespace win16::native
