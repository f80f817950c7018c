// The native windows that show the win16 screen, whichever system makes them
// (our own Xlib code on X11, SDL's video elsewhere).
//
// Saver mode: windows that together cover the screen (one per display, and
// more where ScreenCover asks), each showing its part of it, with keyboard
// and pointer held. Windowed mode: one borderless window per visible
// top-level win16 window, at its place, stacked as win16 stacks them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win16/backend.h"
#include "win16/input.h"

namespace win16::native {

// What a native window is for.
enum class NativeRole : uint8_t {
    Saver,     // covers its part of the screen, above everything, holding the input
    Topmost,   // a top-most win16 window
    Plain,     // any other win16 window
};

// How much of a window a showing sends.
enum class NativeFill : uint8_t {
    Damage,      // what the damage names
    OverBlack,   // a window that shows black: all that is not black
    Whole,       // all of it (it shows something else, or nothing known)
};

using NativeHandle = uint32_t;

// What a window manager is told of a windowed-mode window besides its
// place: the win16 window's text as its title, and the native window of
// the win16 window that owns it (a dialog's owner), when it has one.
struct NativeLabel {
    std::string caption;   // Windows-1252
    std::optional<NativeHandle> owner;
    bool operator==(const NativeLabel&) const = default;
};

// The window manager asked something of one of the windows.
struct NativeRequest {
    NativeHandle window = 0;
    WindowRequest::Kind kind = WindowRequest::Kind::Close;
};

// The windows of one system, behind handles of its own.
class NativeSystem {
public:
    using Handle = NativeHandle;
    virtual ~NativeSystem() = default;
    // A window showing `view` (screen coordinates); it shows black until
    // it is first shown.
    virtual Handle Make(const IRect& view, NativeRole role, const NativeLabel& label) = 0;
    // Windowed mode: the window's title or owner changed.
    virtual void Relabel(Handle window, const NativeLabel& label) {
        (void)window;
        (void)label;
    }
    // What the window manager asked of the windows since the last call.
    virtual std::vector<NativeRequest> TakeRequests() { return {}; }
    // Moves it to show `view`, of the size it has.
    virtual void Move(Handle window, const IRect& view) = 0;
    virtual void Destroy(Handle window) = 0;
    virtual void Show(Handle window, const ScreenView& screen, std::span<const IRect> damage, NativeFill fill) = 0;
    // Raises the windows from the last to the first, which ends on top.
    virtual void Raise(std::span<const Handle> frontToBack) = 0;
    virtual void Focus(Handle window) = 0;
    // One of its windows has the input focus (in saver mode, with the input
    // held, always: a grab that lapsed is the saver's to take again, not a
    // deactivation, which would end it).
    virtual bool HasFocus() = 0;
    virtual void HideCursor(bool hidden) = 0;
    // Saver mode, the windows up (the first to hold the input on): hold
    // keyboard and pointer, taken over at once from windows held before.
    virtual void Hold(std::span<const Handle> windows, uint64_t nowMs) = 0;
    virtual void LetGo() = 0;
    // Windows are about to go: what was sent to them is taken in first.
    virtual void BeforeDestroying() {}
};

// A window that cannot be shown leaves the screen uncovered, or a dialog
// that no one can answer: the program ends at once, saying why.
[[noreturn]] void CannotShowWindow(const char* why);

class NativeWindows {
public:
    // `displays`: the rectangles of the screen the saver's windows cover, in
    // screen coordinates. `system` must outlive this.
    NativeWindows(NativeSystem& system, std::vector<IRect> displays) : system_(system), displays_(std::move(displays)) {}
    ~NativeWindows() { LeaveMode(); }
    NativeWindows(const NativeWindows&) = delete;
    NativeWindows& operator=(const NativeWindows&) = delete;

    void Present(const ScreenView& screen, std::span<const IRect> damage, const PresentInfo& info, uint64_t nowMs);

    // The displays changed: the saver's windows follow at once. What lies
    // beyond the screen shows black.
    void Relayout(std::vector<IRect> displays, uint64_t nowMs);

    // Posts a FocusChange when the input focus came to our windows or left
    // them since the last look; true when it did. Focus moving between our
    // own windows is no change.
    bool PostFocusChange();
    // Posts what the window manager asked of the win16 windows shown since
    // the last look; true when it asked anything.
    bool PostWindowRequests();

private:
    struct Window {
        NativeSystem::Handle handle = 0;
        IRect view;          // the part of the screen shown, screen coordinates
        uint16_t hwnd = 0;   // windowed mode: the win16 window shown
        NativeLabel label;
        NativeFill next = NativeFill::OverBlack;
    };

    bool SaverMode() const { return haveMode_ && saverMode_; }
    void EnterSaverMode();
    void LeaveMode();
    void FollowTopLevelWindows(std::span<const TopLevelWindow> windows);
    // `remade`: windows were made or destroyed in this pass, and the focus
    // may have gone with them.
    void Restack(std::span<const TopLevelWindow> shown, bool remade);
    Window Make(const IRect& view, NativeRole role, uint16_t hwnd = 0, NativeLabel label = {});
    // The label `t` asks for, its owner's native window as it is now.
    NativeLabel LabelOf(const TopLevelWindow& t) const;
    std::optional<NativeSystem::Handle> HandleOf(uint16_t hwnd) const;
    void HoldInput(uint64_t nowMs);

    NativeSystem& system_;
    std::vector<IRect> displays_;
    std::vector<Window> windows_;
    bool saverMode_ = false;
    bool haveMode_ = false;
    bool holding_ = false;
    int cursorHidden_ = -1;
    uint16_t activeHwnd_ = 0;
    std::vector<uint16_t> order_;   // windowed mode: front to back, as last stacked
    ScreenView lastScreen_;
    bool focused_ = false;
};

}  // namespace win16::native
